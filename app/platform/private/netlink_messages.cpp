#include "platform/private/netlink_messages.h"

#include <cstring>

std::optional<NetlinkMessages::Message> NetlinkMessages::next() {
  const qsizetype left = buffer_.size() - offset_;
  if (left < qsizetype(sizeof(nlmsghdr))) return std::nullopt;
  Message message{};
  std::memcpy(&message.header, buffer_.data() + offset_, sizeof message.header);
  const qsizetype length = message.header.nlmsg_len;
  if (length < qsizetype(sizeof(nlmsghdr)) || length > left) {
    offset_ = buffer_.size();
    return std::nullopt;
  }
  message.bytes = buffer_.sliced(offset_, length);
  // Past the end when the padding is missing: the next call ends the walk.
  offset_ += qsizetype(NLMSG_ALIGN(length));
  return message;
}
