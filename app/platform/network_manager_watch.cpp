/*
 * Follows NetworkManager over D-Bus and reduces its state to one short name. Both change signals
 * serve only as triggers: the values they carry are ignored, and a fresh read fetches all
 * properties together. The flags reading_ and stale_ keep reads from overlapping, while answered_
 * remembers that the service has replied at least once.
 */
#include "platform/network_manager_watch.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <algorithm>
#include <utility>

namespace {

const QString kService = QStringLiteral("org.freedesktop.NetworkManager");
const QString kPath = QStringLiteral("/org/freedesktop/NetworkManager");
const QString kInterface = QStringLiteral("org.freedesktop.NetworkManager");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// Below "connected (local)" the service has no connection up; "unknown" (0) says nothing.
constexpr uint kConnectedLocal = 50;

}  // namespace

QString networkManagerResult(uint state, const QString& primaryConnectionType) {
  // The state decides before the type does: state 20 gives "none" whatever the type. State 0 falls
  // through, so 0 with "802-11-wireless" still gives "wifi".
  if (state != 0 && state < kConnectedLocal) return QStringLiteral("none");
  if (primaryConnectionType == u"802-3-ethernet") return QStringLiteral("ethernet");
  if (primaryConnectionType == u"802-11-wireless") return QStringLiteral("wifi");
  if (primaryConnectionType == u"gsm" || primaryConnectionType == u"cdma")
    return QStringLiteral("mobile");
  if (primaryConnectionType == u"bluetooth") return QStringLiteral("bluetooth");
  // Also the answer for an empty type: state 70 with no primary connection type gives "other", not
  // "none".
  return QStringLiteral("other");
}

NetworkManagerWatch::NetworkManagerWatch(QDBusConnection bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)) {
  // Both subscriptions come before the first read, so a change that happens during that read is
  // noticed. The slots are named by signature text, which must match their declarations.
  bus_.connect(kService, kPath, kProperties, QStringLiteral("PropertiesChanged"), this,
               SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
  bus_.connect(kService, kPath, kInterface, QStringLiteral("StateChanged"), this,
               SLOT(stateChanged(uint)));
  refresh();
}

void NetworkManagerWatch::propertiesChanged(const QString& interface, const QVariantMap& changed,
                                            const QStringList& invalidated) {
  // The signal belongs to the object path and can also announce properties of its other
  // interfaces.
  if (interface != kInterface) return;
  // Names are enough here: an invalidated property comes without its value, and the read fetches
  // the values anyway.
  const auto concerns = [](const QString& name) {
    return name == u"State" || name == u"PrimaryConnectionType";
  };
  if (std::any_of(changed.keyBegin(), changed.keyEnd(), concerns) ||
      std::any_of(invalidated.begin(), invalidated.end(), concerns))
    refresh();
}

// The new state alone does not tell the connection type, so both are read again.
void NetworkManagerWatch::stateChanged(uint) { refresh(); }

// One read at a time; a change signalled during a read asks for one more.
void NetworkManagerWatch::refresh() {
  // Changes during a read collapse into one flag: three signals cost at most one further read.
  if (reading_) {
    stale_ = true;
    return;
  }
  reading_ = true;
  QDBusMessage request =
      QDBusMessage::createMethodCall(kService, kPath, kProperties, QStringLiteral("GetAll"));
  request << kInterface;
  // Asking must not make the bus start the service; where it is not running, the call ends in an
  // error.
  request.setAutoStartService(false);
  // The watcher is a child of this object, so a read still pending at destruction goes with it and
  // its callback never runs.
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(request), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
    call->deleteLater();
    // Cleared before any signal is emitted, and before the refresh below, which would otherwise
    // only mark the data stale again.
    reading_ = false;
    const QDBusPendingReply<QVariantMap> reply = *call;
    if (reply.isError()) {
      // Once the service has answered, a failed read is not reported and the last result stands.
      if (!answered_) emit unavailable();
      return;
    }
    answered_ = true;
    const QVariantMap properties = reply.value();
    // A property absent from the reply reads as 0 or an empty string, which together give "other".
    emit resultRead(
        networkManagerResult(properties.value(QStringLiteral("State")).toUInt(),
                             properties.value(QStringLiteral("PrimaryConnectionType")).toString()));
    // The flag is cleared before the new read starts, so it then records only changes that arrive
    // during that read.
    if (std::exchange(stale_, false)) refresh();
  });
}
