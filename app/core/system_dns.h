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

  // The service of the default route; none when there is none or a tool failed.
  QCoro::Task<std::optional<QString>> defaultRouteService() const;
  // None when networksetup failed.
  QCoro::Task<std::optional<QStringList>> currentDnsServers(QString service) const;

  // Adds the app's server, or with restore puts the original list back. True when nothing had
  // to change (no default service, nothing remembered, the server already listed) or the change
  // succeeded; false when a tool failed.
  QCoro::Task<bool> updateSystemDns(bool restore);

 private:
  struct ServiceLookup {
    bool failed = false;  // route or networksetup could not answer
    std::optional<QString> service;
  };

  QCoro::Task<ServiceLookup> lookUpDefaultService() const;
  QCoro::Task<bool> setServers(QString service, QStringList servers) const;
  std::optional<QStringList> rememberedOriginal() const;

  SystemTools& tools_;
  PreferencesStore& preferences_;
};
