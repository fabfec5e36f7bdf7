#pragma once

#include <QCoroTask>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "panel/doh_lookup.h"
#include "state/provider_container.h"

class ApiHostResolver;
class PreferencesStore;

// Host name → address from campus host lines ("<address> <host>", split at single spaces);
// other lines and lines whose address is not a valid IP address are skipped; later lines win.
QMap<QString, QString> campusHostMap(const QStringList& lines);

// Four groups of one to three digits separated by dots, nothing else.
bool isIpv4Text(const QString& text);
// A valid IPv4 (each part 0 to 255) or IPv6 address: the only values the core's hosts take.
bool isIpAddressText(const QString& text);

// The server host names of a "proxies" list, each once in order, without addresses.
QStringList serverDomainsOf(const Json& proxies);

// The first A-record address any resolver gives; the others are cancelled then.
QCoro::Task<std::optional<QString>> resolveDomainRaced(QString name, QList<DohQuery> resolvers);
// The names 15 at a time, each batch at once; names without an address are left out.
QCoro::Task<QMap<QString, QString>> resolveDomainsInBatches(QStringList names,
                                                            QList<DohQuery> resolvers);

// Campus network mode: fixed addresses for the proxy servers in the core's hosts table. The
// entries the mode puts in are remembered, so that switching off takes out only those and gives
// back any user entry they replaced.
class CampusMode {
 public:
  static constexpr const char* kAddedHostsKey = "campus_mode_hosts";

  struct Services {
    std::function<QCoro::Task<>()> restartCore;
    std::function<QCoro::Task<>()> refreshCurrentProfile;
    // The current profile's server host names; none when there is no current profile.
    std::function<QCoro::Task<std::optional<QStringList>>()> proxyServerDomains;
  };

  CampusMode(ProviderContainer& container, ApiHostResolver& resolver, PreferencesStore& preferences,
             Services services, QList<DohQuery> resolvers);

  bool isOn();
  // Fail with PanelError (the text to show); a failure before the hosts change leaves all as it
  // was.
  QCoro::Task<> enable();
  QCoro::Task<> disable();

 private:
  QCoro::Task<QMap<QString, QString>> hostsToAdd();
  // What the mode put into the hosts table and the user entries it replaced.
  Json storedRecord() const;

  ProviderContainer& container_;
  ApiHostResolver& resolver_;
  PreferencesStore& preferences_;
  Services services_;
  QList<DohQuery> resolvers_;
};
