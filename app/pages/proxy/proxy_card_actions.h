#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "model/group_type.h"
#include "model/proxy.h"

class AppController;
class AppShell;
class CoreRuntime;
class LatencyTester;
class ProviderContainer;

// What a proxy card does: a tap chooses the proxy in its group (in the current profile at once,
// on the core after the quiet period), a tap on the delay measures the proxy again.
class ProxyCardActions {
 public:
  struct Services {
    ProviderContainer& container;
    AppController& controller;
    CoreRuntime& runtime;
    AppShell& shell;
    // Shared with the measurements under way, which may outlive the page.
    std::shared_ptr<const LatencyTester> tester;
  };

  explicit ProxyCardActions(Services services);

  // Tapping the fixed proxy of a URLTest or Fallback group again hands the choice back to the
  // core (an empty name); groups of other types than these and Selector cannot be chosen in.
  void choose(const QString& groupName, GroupType groupType, const Proxy& proxy);
  void measure(const QString& proxyName, const std::optional<QString>& groupTestUrl);

 private:
  Services services_;
};
