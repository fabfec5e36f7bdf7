/*
 * Follows the desktop's colour scheme over the session bus. The constructor subscribes to changes
 * and then asks for the present value without blocking; both paths end in take(), which unwraps
 * the value, maps it to a preference and emits changed() when the stored one differs. Without a
 * bus, or after an error reply, the read leaves the preference unset.
 */
#include "platform/desktop_appearance.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace {

const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kGroup = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");

// The portal's Read answers the value wrapped in one more variant.
QVariant unwrapped(QVariant value) {
  // The number of layers may differ between the read and the signal, so they are peeled until a
  // plain value is left; an unwrapped value passes through unchanged.
  while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
    value = value.value<QDBusVariant>().variant();
  return value;
}

}  // namespace

const QString DesktopAppearance::portalService = QStringLiteral("org.freedesktop.portal.Desktop");

DesktopAppearance::DesktopAppearance(const QString& service, QObject* parent) : QObject(parent) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  // Subscribing before reading leaves no gap between the two in which a change would be missed.
  bus.connect(service, kPath, kInterface, QStringLiteral("SettingChanged"), this,
              SLOT(settingChanged(QDBusMessage)));
  QDBusMessage read =
      QDBusMessage::createMethodCall(service, kPath, kInterface, QStringLiteral("Read"));
  read << kGroup << kKey;
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(read), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
    const QDBusPendingReply<QDBusVariant> reply = *call;
    if (!reply.isError()) take(reply.value().variant());
    call->deleteLater();
  });
}

void DesktopAppearance::settingChanged(const QDBusMessage& change) {
  const QVariantList arguments = change.arguments();
  // The signal covers the portal's other settings too, so the group and key must match before the
  // third argument is taken as the value.
  if (arguments.size() == 3 && arguments[0].toString() == kGroup && arguments[1].toString() == kKey)
    take(arguments[2]);
}

void DesktopAppearance::take(const QVariant& value) {
  bool ok = false;
  const uint scheme = unwrapped(value).toUInt(&ok);
  if (!ok) return;
  const Preference next = scheme == 1   ? Preference::dark
                          : scheme == 2 ? Preference::light
                                        : Preference::none;
  // The optional is empty before the first answer and so differs even from none: a first value of
  // 0 still emits changed().
  if (preference_ == next) return;
  preference_ = next;
  emit changed();
}
