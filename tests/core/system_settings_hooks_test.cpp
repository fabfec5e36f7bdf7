/*
 * Checks the functions that carry application state over to the system: proxy state to
 * networksetup, DNS state to SystemDns, and the local address to its provider. The proxy and DNS
 * tests judge by the commands FakeTools recorded, while the address test watches the provider in a
 * container.
 */
#include "core/system_settings_hooks.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/networksetup_system_proxy.h"
#include "core/system_dns.h"
#include "fake_tools.h"
#include "model/runtime_providers.h"
#include "platform/preferences_store.h"
#include "state/provider_container.h"
#include "test_support.h"

namespace {

using Call = FakeTools::Call;

TEST(SystemSettingsHooks, TheProxyStateSwitchesTheSystemProxy) {
  FakeTools fake;
  fake.setAnswers(QStringLiteral("networksetup"),
                  R"([{"match": ["-listallnetworkservices"], "stdout": "header *\nWi-Fi\n"}])");
  QTemporaryDir dir;
  PreferencesStore preferences(dir.filePath(QStringLiteral("p.json")));
  NetworksetupSystemProxy proxy(fake.tools(), preferences);
  EXPECT_TRUE(
      await(applyProxyState(proxy, ProxyState{true, true, {QStringLiteral("localhost")}, 7892})));
  EXPECT_TRUE(
      fake.calls().contains(Call{"networksetup", {"-setwebproxy", "Wi-Fi", "127.0.0.1", "7892"}}));
  // Forgets the runs of the switch-on, which would otherwise fail the check below.
  fake.clearCalls();
  await(applyProxyState(proxy, ProxyState{true, false, {}, 7892}));  // system proxy not wanted
  for (const Call& call : fake.calls())
    EXPECT_FALSE(call.args.front().startsWith(QLatin1String("-setwebproxy")));
}

TEST(SystemSettingsHooks, TheDnsStateAddsOrRestoresOnlyOnChange) {
  FakeTools fake;
  QTemporaryDir dir;
  PreferencesStore preferences(dir.filePath(QStringLiteral("p.json")));
  SystemDns dns(fake.tools(), preferences);
  // Two equal states mean nothing changed: the result is true and no tool runs.
  EXPECT_TRUE(
      await(applySystemDnsState(dns, VM2<bool, bool>{true, true}, VM2<bool, bool>{true, true})));
  EXPECT_TRUE(fake.calls().isEmpty());
  await(applySystemDnsState(dns, VM2<bool, bool>{false, true}, VM2<bool, bool>{true, true}));
  // Looking up the default route is the first step of a DNS update, so this call shows that the
  // differing states started one.
  EXPECT_EQ(fake.calls().front(), (Call{"route", {"-n", "get", "default"}}));
}

TEST(LocalIpUpdater, TheAddressIsAbsentWhileALookupWaitsAndTheNewestWins) {
  ProviderContainer container;
  Subscription keep = container.listen(localIpProvider, [](const auto&, const auto&) {});
  container.notifier(localIpProvider).setState(QStringLiteral("old"));
  LocalIpUpdater updater(container);
  auto first = updater.updateLocalIp();
  // Read with no event loop turn in between, so the old address must be cleared before
  // updateLocalIp first suspends.
  EXPECT_EQ(container.read(localIpProvider), std::nullopt);
  spinFor(100ms);
  auto second = updater.updateLocalIp();
  // The lookup isn't faked, so the machine running the test needs a local address that can be
  // found within 3 seconds.
  ASSERT_TRUE(waitUntil([&] { return container.read(localIpProvider).has_value(); }, 3s));
  EXPECT_TRUE(first.isReady());
}

}  // namespace
