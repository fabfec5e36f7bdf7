#pragma once

#include <linux/netlink.h>

#include <QByteArrayView>
#include <optional>

// The messages of a netlink buffer, each header read by copy, so the buffer needs no alignment.
// A message whose length does not fit in what is left ends the walk; the last one may lack its
// padding.
class NetlinkMessages {
 public:
  struct Message {
    nlmsghdr header;
    // The whole message, header included: `header.nlmsg_len` bytes.
    QByteArrayView bytes;
  };

  explicit NetlinkMessages(QByteArrayView buffer) : buffer_(buffer) {}

  // The next message, none at the end or at a malformed one.
  std::optional<Message> next();

 private:
  QByteArrayView buffer_;
  qsizetype offset_ = 0;
};
