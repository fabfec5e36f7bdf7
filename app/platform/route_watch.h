#pragma once

#include <QByteArrayView>
#include <QObject>
#include <QSocketNotifier>
#include <memory>
#include <optional>

// The interface index of the main table's default route (IPv4 or IPv6) in a route dump read from a
// netlink socket, or none when the dump holds no default route. A malformed message ends the scan.
std::optional<int> defaultRouteInterface(QByteArrayView dump);
// Whether a part of a dump holds its end (NLMSG_DONE, or an error in place of the dump).
bool endsRouteDump(QByteArrayView part);

// A netlink route socket, listening to the given multicast groups (none: requests only).
class RouteSocket {
 public:
  explicit RouteSocket(unsigned groups);
  ~RouteSocket();
  RouteSocket(const RouteSocket&) = delete;
  RouteSocket& operator=(const RouteSocket&) = delete;

  // Negative when the socket could not be opened or bound.
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
};

// The kernel's routing changes through a netlink socket: emits `changed` after each batch of link,
// address or route messages.
class RouteWatch : public QObject {
  Q_OBJECT

 public:
  explicit RouteWatch(QObject* parent = nullptr);

  bool isOpen() const { return notifier_ != nullptr; }
  // Asks the kernel for its routes on a socket of its own; none without a default route.
  static std::optional<int> currentDefaultRouteInterface();

 signals:
  void changed();

 private:
  void drain();

  RouteSocket socket_;
  std::unique_ptr<QSocketNotifier> notifier_;
};
