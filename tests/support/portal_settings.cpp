/*
 * Serves one portal setting as a virtual object on the session bus and keeps its value in scheme_.
 * Clients address it by the public service name, ask with Read and hear of changes through
 * SettingChanged.
 */
#include "portal_settings.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

namespace {

const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kGroup = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");

}  // namespace

PortalSettings::PortalSettings(uint scheme)
    : service(QStringLiteral("org.quorvane.test.Portal%1").arg(QCoreApplication::applicationPid())),
      scheme_(scheme) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  registered_ = bus.registerService(service) && bus.registerVirtualObject(kPath, this);
}

PortalSettings::~PortalSettings() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  bus.unregisterObject(kPath);
  bus.unregisterService(service);
}

void PortalSettings::setScheme(uint scheme) {
  // Stored before the signal goes out, so a Read made in answer to it gets the new value.
  scheme_ = scheme;
  QDBusMessage signal = QDBusMessage::createSignal(
      kPath, QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("SettingChanged"));
  // The signal wraps the value in one variant, where the reply to Read nests two.
  signal << kGroup << kKey << QVariant::fromValue(QDBusVariant(scheme));
  QDBusConnection::sessionBus().send(signal);
}

bool PortalSettings::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
  // False leaves the message to Qt D-Bus, which answers the unhandled call with an error.
  if (message.member() != QLatin1String("Read")) return false;
  const QVariantList arguments = message.arguments();
  const bool appearance =
      arguments.size() == 2 && arguments[0].toString() == kGroup && arguments[1].toString() == kKey;
  // The portal wraps the value in one more variant.
  const QDBusMessage reply =
      appearance ? message.createReply(QVariant::fromValue(
                       QDBusVariant(QVariant::fromValue(QDBusVariant(scheme_)))))
                 : message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                            QStringLiteral("no such setting"));
  connection.send(reply);
  return true;
}
