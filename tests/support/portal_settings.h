#pragma once

#include <QDBusVirtualObject>
#include <QString>

// A stand-in of the desktop portal's settings on the session bus, under a name of the test
// process's own: Read answers the colour scheme wrapped as the portal does, and setScheme
// announces a change as the portal's SettingChanged.
class PortalSettings : public QDBusVirtualObject {
 public:
  explicit PortalSettings(uint scheme);
  ~PortalSettings() override;

  bool registered() const { return registered_; }
  void setScheme(uint scheme);

  const QString service;

  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

 private:
  uint scheme_;
  bool registered_ = false;
};
