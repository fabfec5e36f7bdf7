#pragma once

#include <QCoroTask>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/kept_service_proxy.h"
#include "core/system_proxy.h"

class PreferencesStore;
class SystemTools;

// macOS's proxy settings of every network service, through networksetup.
// Before the app points a service at its port, the service's own manual proxies and bypass list
// are kept in the preference store, so that switching off (in this run or, after a crash, in a
// later one at another port) puts them back. Settings that are no longer the app's are left
// alone.
class NetworksetupSystemProxy : public SystemProxy {
 public:
  static constexpr const char* kOriginalKey = "system_proxy_original";
  static constexpr const char* kProgram = "/usr/sbin/networksetup";

  NetworksetupSystemProxy(SystemTools& tools, PreferencesStore& preferences);

  QCoro::Task<QStringList> listNetworkServices() const;

  // Web, secure web and SOCKS proxies on 127.0.0.1:port on every service; true when every run
  // succeeded. Nothing changes when the service's own settings cannot be kept first.
  QCoro::Task<bool> setSystemProxy(int port, QStringList bypassDomains) override;

  // Puts the kept settings back wherever the app's are still in place: proxies on 127.0.0.1 at
  // this port or at the port the app recorded. Without a record, only proxies at this port are
  // turned off. True when every run succeeded.
  QCoro::Task<bool> clearSystemProxy(int port) override;

 private:
  using KeptServices = QMap<QString, KeptServiceProxy>;

  // The service's settings now (its appPort unset); none when networksetup failed.
  QCoro::Task<std::optional<KeptServiceProxy>> readService(QString service, bool withBypass) const;
  QCoro::Task<bool> runAll(QList<QStringList> runs) const;
  KeptServices keptServices() const;
  QCoro::Task<bool> storeKept(KeptServices kept);

  SystemTools& tools_;
  PreferencesStore& preferences_;
};
