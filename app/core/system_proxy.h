#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

class SystemTools;

// The operating system's proxy settings of every network service, through networksetup.
// Switching off turns off only the proxies that point at the app's own port, so the user's
// own proxy and automatic-proxy settings stay as they were.
class SystemProxy {
 public:
  explicit SystemProxy(SystemTools& tools);

  // The process-wide service.
  static SystemProxy& instance();

  QCoro::Task<QStringList> listNetworkServices() const;

  // Web, secure web and SOCKS proxies on 127.0.0.1:port on every service; true when every run
  // succeeded.
  QCoro::Task<bool> setSystemProxy(int port, QStringList bypassDomains);

  // Off on every service where the proxy points at 127.0.0.1:port; true when every run
  // succeeded.
  QCoro::Task<bool> clearSystemProxy(int port);

 private:
  QCoro::Task<bool> runAll(QList<QStringList> runs) const;
  QCoro::Task<bool> pointsAtPort(QString getCommand, QString service, int port) const;

  SystemTools& tools_;
};
