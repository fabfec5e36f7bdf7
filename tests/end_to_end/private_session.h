#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>

// A session bus of the test's own with an unlocked keyring on it, so that the app's secure
// store and its accessibility are apart from every other test and run.
class PrivateSession {
 public:
  explicit PrivateSession(const QString& keyringDirectory);
  ~PrivateSession();
  PrivateSession(const PrivateSession&) = delete;
  PrivateSession& operator=(const PrivateSession&) = delete;

  bool isReady() const { return connection().isConnected(); }
  // DBUS_SESSION_BUS_ADDRESS for the app.
  const QString& address() const { return address_; }
  // The test's own connection to the bus.
  QDBusConnection connection() const;

 private:
  QProcess bus_;
  QProcess keyring_;
  QString address_;
};
