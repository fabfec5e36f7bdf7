#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>

class SystemTools;
class PreferencesStore;

// The DNS servers of the default network service: the app adds its own server while TUN runs
// and puts the original list back afterwards. The original list is kept in the preference
// store before anything changes, so a crash cannot leave the app's server behind.
class SystemDns {
 public:
  static constexpr const char* kAddedServer = "223.5.5.5";
  static constexpr const char* kOriginalKey = "system_dns_original";

  SystemDns(SystemTools& tools, PreferencesStore& preferences);

  // The process-wide service.
  static SystemDns& instance();

  QCoro::Task<std::optional<QString>> defaultRouteService() const;
  QCoro::Task<std::optional<QStringList>> currentDnsServers(QString service) const;

  // Adds the app's server, or with restore puts the original list back. True when nothing had
  // to change or the change succeeded.
  QCoro::Task<bool> updateSystemDns(bool restore);

 private:
  QCoro::Task<bool> setServers(QString service, QStringList servers) const;
  std::optional<QStringList> rememberedOriginal() const;

  SystemTools& tools_;
  PreferencesStore& preferences_;
};
