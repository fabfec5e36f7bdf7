/*
 * Finds the interface of the default route and reports routing changes, both over netlink. A query
 * opens its own socket without groups, requests a dump, gathers the parts until one holds the end
 * marker and then parses them together. The watcher instead keeps a socket subscribed to multicast
 * groups; its notifier triggers drain(), which discards the messages and emits one signal, so
 * listeners must query again for the new state.
 */
#include "platform/route_watch.h"

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstring>

#include "platform/private/netlink_messages.h"

namespace {

bool endsMessages(const nlmsghdr& header) {
  return header.nlmsg_type == NLMSG_DONE || header.nlmsg_type == NLMSG_ERROR;
}

// The output interface of a main-table default unicast route; its attributes are walked within
// the message, each read by copy.
std::optional<int> routeInterface(QByteArrayView message) {
  constexpr qsizetype kAttributesAt = NLMSG_SPACE(sizeof(rtmsg));
  // The fixed part needs a 16-byte netlink header and a 12-byte rtmsg, 28 bytes in all; anything
  // shorter must not be copied from.
  if (message.size() < qsizetype(NLMSG_LENGTH(sizeof(rtmsg)))) return std::nullopt;
  rtmsg route{};
  std::memcpy(&route, message.data() + NLMSG_HDRLEN, sizeof route);
  // A destination prefix of length 0 matches every address, which is what makes a route the
  // default one.
  if (route.rtm_dst_len != 0 || route.rtm_table != RT_TABLE_MAIN || route.rtm_type != RTN_UNICAST)
    return std::nullopt;
  for (qsizetype offset = kAttributesAt; message.size() - offset >= qsizetype(sizeof(rtattr));) {
    rtattr attribute{};
    std::memcpy(&attribute, message.data() + offset, sizeof attribute);
    const qsizetype length = attribute.rta_len;
    // A length below the attribute header's 4 bytes could stall the loop, and one beyond the
    // remaining bytes would read past the message.
    if (length < qsizetype(sizeof(rtattr)) || length > message.size() - offset) break;
    if (attribute.rta_type == RTA_OIF && length >= qsizetype(RTA_LENGTH(sizeof(int)))) {
      int index = 0;
      std::memcpy(&index, message.data() + offset + RTA_LENGTH(0), sizeof index);
      return index;
    }
    // Attributes start on 4-byte boundaries: one of length 5 is followed by 3 padding bytes, so
    // the offset moves by 8.
    offset += qsizetype(RTA_ALIGN(length));
  }
  return std::nullopt;
}

// 4 MiB, checked before each receive, so the last part may carry the dump slightly beyond it.
constexpr qsizetype kDumpLimit = 4 << 20;

}  // namespace

bool endsRouteDump(QByteArrayView part) {
  NetlinkMessages messages(part);
  while (const std::optional<NetlinkMessages::Message> message = messages.next())
    if (endsMessages(message->header)) return true;
  return false;
}

std::optional<int> defaultRouteInterface(QByteArrayView dump) {
  NetlinkMessages messages(dump);
  while (const std::optional<NetlinkMessages::Message> message = messages.next()) {
    if (endsMessages(message->header)) break;
    if (message->header.nlmsg_type != RTM_NEWROUTE) continue;
    // The first usable route wins, whatever its metric. A default route without an output
    // interface attribute gives none, and the scan goes on.
    if (const std::optional<int> index = routeInterface(message->bytes)) return index;
  }
  return std::nullopt;
}

RouteSocket::RouteSocket(unsigned groups)
    : fd_(::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE)) {
  if (fd_ < 0) return;
  sockaddr_nl address{};
  address.nl_family = AF_NETLINK;
  address.nl_groups = groups;
  if (::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return;
  ::close(fd_);
  // Marks the socket as unusable and keeps the destructor from closing the same descriptor again.
  fd_ = -1;
}

RouteSocket::~RouteSocket() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<int> RouteWatch::currentDefaultRouteInterface() {
  RouteSocket socket(0);
  if (socket.fd() < 0) return std::nullopt;
  struct {
    nlmsghdr header;
    rtmsg route;
  } request{};
  request.header.nlmsg_len = NLMSG_LENGTH(sizeof(rtmsg));
  request.header.nlmsg_type = RTM_GETROUTE;
  request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
  request.route.rtm_family = AF_UNSPEC;
  if (::send(socket.fd(), &request, request.header.nlmsg_len, 0) < 0) return std::nullopt;

  // The dump arrives in parts until NLMSG_DONE; a hung or endless answer counts as none.
  QByteArray dump;
  std::array<char, 16384> buffer{};
  while (dump.size() < kDumpLimit) {
    const ssize_t got = ::recv(socket.fd(), buffer.data(), buffer.size(), 0);
    // The socket is non-blocking, so an empty queue ends the query at once instead of waiting.
    if (got <= 0) return std::nullopt;
    dump.append(buffer.data(), static_cast<qsizetype>(got));
    // Only the newest part is searched for the end, which avoids rescanning the growing dump on
    // each receive.
    if (endsRouteDump(QByteArrayView(buffer.data(), got))) return defaultRouteInterface(dump);
  }
  return std::nullopt;
}

RouteWatch::RouteWatch(QObject* parent)
    : QObject(parent),
      socket_(RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR | RTMGRP_IPV4_ROUTE |
              RTMGRP_IPV6_ROUTE) {
  if (socket_.fd() < 0) return;
  // Declared after the socket, the notifier is destroyed before the descriptor it watches is
  // closed.
  notifier_ = std::make_unique<QSocketNotifier>(socket_.fd(), QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &RouteWatch::drain);
}

// Reads until a receive yields nothing, so a burst of messages leads to a single signal.
void RouteWatch::drain() {
  std::array<char, 8192> buffer{};
  bool any = false;
  while (::recv(socket_.fd(), buffer.data(), buffer.size(), 0) > 0) any = true;
  if (any) emit changed();
}
