/*
 * Tracks the network's current medium from one of two sources and reports changes.
 * NetworkManagerWatch serves while the system bus is connected; without the bus, or once the watch
 * signals that it is unavailable, RouteWatch takes over and the medium is worked out from the
 * default route's interface. Results read later from either source go through report(), which
 * compares them with the shared result_.
 */
#include "platform/connectivity_listener.h"

#include <net/if.h>

#include <QFile>
#include <QFileInfo>
#include <array>

#include "platform/network_manager_watch.h"
#include "platform/route_watch.h"

namespace {

// The medium of a network interface as the kernel describes it under /sys/class/net.
QString interfaceMedium(int index) {
  std::array<char, IF_NAMESIZE> name{};
  // The interface can vanish after its index was read; the name lookup then fails.
  if (!if_indextoname(static_cast<unsigned>(index), name.data())) return QStringLiteral("other");
  const QString folder = QStringLiteral("/sys/class/net/") + QString::fromLocal8Bit(name.data());
  // Wi-Fi has to be tested first, because wireless interfaces commonly report the Ethernet
  // hardware type as well.
  if (QFileInfo::exists(folder + QStringLiteral("/wireless")) ||
      QFileInfo::exists(folder + QStringLiteral("/phy80211")))
    return QStringLiteral("wifi");
  QFile type(folder + QStringLiteral("/type"));
  constexpr int kEthernetHardware = 1;
  if (type.open(QIODevice::ReadOnly) && type.readAll().trimmed().toInt() == kEthernetHardware)
    return QStringLiteral("ethernet");
  return QStringLiteral("other");
}

QString routesResult() {
  const std::optional<int> index = RouteWatch::currentDefaultRouteInterface();
  return index ? interfaceMedium(*index) : QStringLiteral("none");
}

}  // namespace

ConnectivityListener::ConnectivityListener(Callback onChange, QDBusConnection systemBus,
                                           QObject* parent)
    : QObject(parent), onChange_(std::move(onChange)) {
  if (!systemBus.isConnected()) {
    watchRoutes();
    return;
  }
  networkManager_ = std::make_unique<NetworkManagerWatch>(std::move(systemBus));
  connect(networkManager_.get(), &NetworkManagerWatch::resultRead, this,
          &ConnectivityListener::report);
  connect(networkManager_.get(), &NetworkManagerWatch::unavailable, this, [this] {
    // The watch is the sender of the signal being handled, so it is released and deleted later
    // from the event loop; resetting the pointer here would destroy it in the middle of its own
    // emit.
    networkManager_.release()->deleteLater();
    watchRoutes();
  });
}

// Defined here because the header only forward-declares the two watch classes, and unique_ptr
// needs the complete types to delete them.
ConnectivityListener::~ConnectivityListener() = default;

QString ConnectivityListener::resultsText() const {
  return QStringLiteral("[") + (result_.isEmpty() ? QStringLiteral("none") : result_) + u']';
}

void ConnectivityListener::watchRoutes() {
  routes_ = std::make_unique<RouteWatch>();
  if (!routes_->isOpen()) return;
  // Stored directly instead of through report(), so switching to routes calls no callback even if
  // an earlier result differed.
  result_ = routesResult();
  connect(routes_.get(), &RouteWatch::changed, this, [this] { report(routesResult()); });
}

// The first result is the state found at start; only later ones are changes.
void ConnectivityListener::report(const QString& result) {
  const bool first = result_.isEmpty();
  if (result == result_) return;
  result_ = result;
  if (!first && onChange_) onChange_(resultsText());
}
