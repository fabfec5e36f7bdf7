#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <functional>
#include <optional>

#include "panel/campus_mode.h"

class AppController;
class AppShell;
class CoreClient;
class HttpClient;

// The shared client of the DNS-over-HTTPS look-ups: 5 s time-outs, at most 3 redirects.
HttpClient& dohHttpClient();

// The campus-network tile's switch: on asks first, then puts the proxy servers' addresses into
// the core's hosts; off takes them out. Each ends with a short notice or the failure's text.
class CampusNetworkSwitch : public QObject {
  Q_OBJECT

 public:
  struct Services {
    ProviderContainer& container;
    AppController& controller;
    AppShell& shell;
    CoreClient& core;
    ApiHostResolver& resolver;
    PreferencesStore& preferences;
    QList<DohQuery> resolvers;
    // The notice of success, closed by itself after 2 s.
    std::function<void(QString text)> showNotice;
  };

  explicit CampusNetworkSwitch(Services services, QObject* parent = nullptr);

  bool isOn() { return mode_.isOn(); }
  QCoro::Task<> apply(bool on);

  // The current profile's server host names: from its file, else from the core's parsed
  // configuration; none without a current profile.
  QCoro::Task<std::optional<QStringList>> proxyServerDomains();

 private:
  QCoro::Task<> refreshCurrentProfile();

  Services services_;
  CampusMode mode_;
};
