#include "platform/route_watch.h"

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace {

std::optional<int> routeInterface(const nlmsghdr& header) {
  if (header.nlmsg_len < NLMSG_LENGTH(sizeof(rtmsg))) return std::nullopt;
  const auto* route = static_cast<const rtmsg*>(NLMSG_DATA(&header));
  if (route->rtm_dst_len != 0 || route->rtm_table != RT_TABLE_MAIN ||
      route->rtm_type != RTN_UNICAST)
    return std::nullopt;
  int length = static_cast<int>(RTM_PAYLOAD(&header));
  for (const rtattr* attribute = RTM_RTA(route); RTA_OK(attribute, length);
       attribute = RTA_NEXT(attribute, length)) {
    if (attribute->rta_type != RTA_OIF || RTA_PAYLOAD(attribute) < sizeof(int)) continue;
    int index = 0;
    std::memcpy(&index, RTA_DATA(attribute), sizeof index);
    return index;
  }
  return std::nullopt;
}

constexpr qsizetype kDumpLimit = 4 << 20;

bool endsDump(const char* part, unsigned length) {
  for (auto header = reinterpret_cast<const nlmsghdr*>(part); NLMSG_OK(header, length);
       header = NLMSG_NEXT(header, length))
    if (header->nlmsg_type == NLMSG_DONE || header->nlmsg_type == NLMSG_ERROR) return true;
  return false;
}

}  // namespace

RouteSocket::RouteSocket(unsigned groups)
    : fd_(::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE)) {
  if (fd_ < 0) return;
  sockaddr_nl address{};
  address.nl_family = AF_NETLINK;
  address.nl_groups = groups;
  if (::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return;
  ::close(fd_);
  fd_ = -1;
}

RouteSocket::~RouteSocket() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<int> defaultRouteInterface(const QByteArray& dump) {
  const auto* data = reinterpret_cast<const nlmsghdr*>(dump.constData());
  auto length = static_cast<unsigned>(dump.size());
  for (const nlmsghdr* header = data; NLMSG_OK(header, length);
       header = NLMSG_NEXT(header, length)) {
    if (header->nlmsg_type == NLMSG_DONE || header->nlmsg_type == NLMSG_ERROR) break;
    if (header->nlmsg_type != RTM_NEWROUTE) continue;
    if (const std::optional<int> index = routeInterface(*header)) return index;
  }
  return std::nullopt;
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
    if (got <= 0) return std::nullopt;
    dump.append(buffer.data(), static_cast<qsizetype>(got));
    if (endsDump(buffer.data(), static_cast<unsigned>(got))) return defaultRouteInterface(dump);
  }
  return std::nullopt;
}

RouteWatch::RouteWatch(QObject* parent)
    : QObject(parent),
      socket_(RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR | RTMGRP_IPV4_ROUTE |
              RTMGRP_IPV6_ROUTE) {
  if (socket_.fd() < 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(socket_.fd(), QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &RouteWatch::drain);
}

void RouteWatch::drain() {
  std::array<char, 8192> buffer{};
  bool any = false;
  while (::recv(socket_.fd(), buffer.data(), buffer.size(), 0) > 0) any = true;
  if (any) emit changed();
}
