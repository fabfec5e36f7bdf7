/*
 * Starts a message bus daemon, then a keyring daemon pointed at that bus, and opens a named
 * connection to it for the test. The order is fixed, as the keyring and the connection both need
 * the address the bus prints. A step that fails to start ends the constructor early, so no
 * connection of that name exists.
 */
#include "private_session.h"

#include <QDBusConnectionInterface>
#include <QDir>

#include "test_support.h"

namespace {

const QString kConnectionName = QStringLiteral("quorvane-private-session");

}  // namespace

PrivateSession::PrivateSession(const QString& keyringDirectory) {
  bus_.start(QStringLiteral("dbus-daemon"),
             {QStringLiteral("--session"), QStringLiteral("--nofork"),
              QStringLiteral("--print-address=1")});
  // Descriptor 1 is standard output, so the address comes as a line there; it must be complete
  // before it is read.
  if (!bus_.waitForStarted() || !waitUntil([&] { return bus_.canReadLine(); }, 10s)) return;
  address_ = QString::fromUtf8(bus_.readLine().trimmed());

  // In the foreground, so that it ends with the test; the password only unlocks this keyring.
  QDir().mkpath(keyringDirectory);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address_);
  environment.insert(QStringLiteral("XDG_DATA_HOME"), keyringDirectory);
  keyring_.setProcessEnvironment(environment);
  keyring_.start(QStringLiteral("gnome-keyring-daemon"),
                 {QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                  QStringLiteral("--components=secrets")});
  if (!keyring_.waitForStarted()) return;
  keyring_.write("test-keyring");
  // The keyring daemon reads its password until end of file, which this gives.
  keyring_.closeWriteChannel();
  QDBusConnection bus = QDBusConnection::connectToBus(address_, kConnectionName);
  waitUntil(
      [&] {
        return bus.interface() &&
               bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets"));
      },
      10s);
}

PrivateSession::~PrivateSession() {
  QDBusConnection::disconnectFromBus(kConnectionName);
  for (QProcess* process : {&keyring_, &bus_}) {
    if (process->state() == QProcess::NotRunning) continue;
    process->terminate();
    if (!process->waitForFinished(3000)) process->kill();
    // Reaps a killed process, so that no QProcess is destroyed while running.
    process->waitForFinished();
  }
}

QDBusConnection PrivateSession::connection() const { return QDBusConnection(kConnectionName); }
