/*
 * Checks values derived from settings and runtime state: what the core, the system proxy, its
 * guard and the tray are given. Each provider test changes the sources in a fresh container, then
 * reads the derived provider or records what its listener hears. The recorded lists also show
 * which changes must stay silent.
 */
#include <gtest/gtest.h>

#include "model/core_input_providers.h"
#include "model/runtime_providers.h"
#include "model/settings_providers.h"
#include "qt_printers.h"

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

// The callback edits a copy taken by value, and that copy is returned as the new state, so a test
// can set single members and keep the rest.
template <typename F>
void changeNetwork(ProviderContainer& container, F&& change) {
  container.notifier(networkSettingProvider).updateNotifierState([&](NetworkProps p) {
    change(p);
    return p;
  });
}

template <typename F>
void changePatch(ProviderContainer& container, F&& change) {
  container.notifier(patchClashConfigProvider).updateNotifierState([&](ClashConfig c) {
    change(c);
    return c;
  });
}

// The stored switch for automatic routing is off and addresses are set, yet both route modes give
// the same result. The other members checked pass through unchanged.
TEST(DerivedParams, RealTunAlwaysRoutesAndDropsRouteAddresses) {
  Tun stored;
  stored.enable = true;
  stored.autoRoute = false;
  stored.routeAddress = {s("10.0.0.0/8"), s("fd00::/8")};
  for (const RouteMode mode : {RouteMode::bypassPrivate, RouteMode::config}) {
    const Tun real = getRealTun(stored, mode);
    EXPECT_TRUE(real.autoRoute);
    EXPECT_TRUE(real.routeAddress.isEmpty());
    EXPECT_EQ(real.enable, stored.enable);
    EXPECT_EQ(real.dnsHijack, stored.dnsHijack);
  }
}

TEST(DerivedParams, UpdateParamsCarryTenKeysAndIgnoreOtherSettings) {
  ProviderContainer container;
  QList<UpdateParams> pushed;
  Subscription sub =
      container.listen(updateParamsProvider,
                       [&](const UpdateParams&, const UpdateParams& next) { pushed.append(next); });
  const Json json = container.read(updateParamsProvider);
  QList<std::string> keys;
  for (const auto& [key, value] : json.items()) keys.append(key);
  EXPECT_EQ(keys, (QList<std::string>{"tun", "mixed-port", "allow-lan", "find-process-mode", "mode",
                                      "log-level", "ipv6", "tcp-concurrent", "external-controller",
                                      "unified-delay"}));
  // A closed controller is sent as an empty text, not left out.
  EXPECT_EQ(json["external-controller"], "");
  EXPECT_EQ(json["tun"]["auto-route"], true);

  // Name servers and the bypass list are not among the ten keys, so the derived value stays equal
  // and the listener is not called. The mode is one of them and gives exactly one call.
  changePatch(container, [](ClashConfig& c) { c.dns.nameserver.append(s("9.9.9.9")); });
  changeNetwork(container, [](NetworkProps& p) { p.bypassDomain.append(s("*.corp")); });
  EXPECT_TRUE(pushed.isEmpty());
  changePatch(container, [](ClashConfig& c) { c.mode = Mode::global; });
  ASSERT_EQ(pushed.size(), 1);
  EXPECT_EQ(pushed[0].mode, Mode::global);
}

TEST(DerivedParams, ProxyStateFollowsTheBypassList) {
  ProviderContainer container;
  QList<ProxyState> heard;
  Subscription sub = container.listen(
      proxyStateProvider, [&](const ProxyState&, const ProxyState& next) { heard.append(next); });
  // Three changes give two notifications: the DNS switch is not part of ProxyState. The second
  // one, caused by the run time, still carries the list set by the first.
  changeNetwork(container, [](NetworkProps& p) { p.bypassDomain = {s("a.test")}; });
  changeNetwork(container, [](NetworkProps& p) { p.autoSetSystemDns = false; });
  container.notifier(runTimeProvider).setState(10);
  ASSERT_EQ(heard.size(), 2);
  EXPECT_EQ(heard[1], (ProxyState{true, true, {s("a.test")}, 7892}));
}

// The three conditions are taken away one at a time: not running at first, then the guard off,
// then the system proxy off.
TEST(DerivedParams, GuardParamsNeedTheProxyTheSystemProxyAndTheGuard) {
  ProviderContainer container;
  Subscription sub = container.listen(proxyGuardParamsProvider, [](auto&, auto&) {});
  EXPECT_EQ(container.read(proxyGuardParamsProvider), std::nullopt);  // not running
  container.notifier(runTimeProvider).setState(1);
  const struct {
    int duration;
    int expected;
  } durations[] = {{3, 5}, {30, 30}, {900, 600}};
  for (const auto& d : durations) {
    changeNetwork(container, [&](NetworkProps& p) { p.proxyGuardDuration = d.duration; });
    const auto params = container.read(proxyGuardParamsProvider);
    ASSERT_TRUE(params);
    EXPECT_EQ(params->duration, d.expected);
    EXPECT_EQ(params->port, 7892);
  }
  changeNetwork(container, [](NetworkProps& p) { p.enableProxyGuard = false; });
  EXPECT_EQ(container.read(proxyGuardParamsProvider), std::nullopt);
  // The guard is switched on again in the same step, so the system proxy is the sole reason for
  // the missing parameters.
  changeNetwork(container, [](NetworkProps& p) {
    p.enableProxyGuard = true;
    p.systemProxy = false;
  });
  EXPECT_EQ(container.read(proxyGuardParamsProvider), std::nullopt);
}

TEST(DerivedParams, TrayFollowsTheStoredTunSwitchAndTheNewestSample) {
  ProviderContainer container;
  Subscription tray = container.listen(trayStateProvider, [](auto&, auto&) {});
  Subscription title = container.listen(trayTitleStateProvider, [](auto&, auto&) {});
  // The stored switch and the actual state are set to disagree, which shows that the tray follows
  // the stored one.
  changePatch(container, [](ClashConfig& c) { c.tun.enable = true; });
  container.notifier(realTunEnableProvider).setState(false);
  EXPECT_TRUE(container.read(trayStateProvider).tunEnable);

  // Without samples the title shows zero traffic. Once there are some, the one added last counts,
  // not a sum: {3, 4} and not {4, 6}.
  EXPECT_EQ(container.read(trayTitleStateProvider).traffic, (Traffic{0, 0}));
  container.notifier(trafficsProvider).updateNotifierState([](const CappedList<Traffic>& list) {
    return list.added(Traffic{1, 2}).added(Traffic{3, 4});
  });
  EXPECT_EQ(container.read(trayTitleStateProvider).traffic, (Traffic{3, 4}));
}

}  // namespace
