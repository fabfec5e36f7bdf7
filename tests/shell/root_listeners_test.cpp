/*
 * Checks what the root listeners do when they start and when providers change: clearing a system
 * proxy, switching the core's log, saving the config and emptying the logs on a profile change.
 * The listeners work asynchronously, so each test changes state through a notifier and then polls
 * for the effect, or lets time pass to show that nothing happened.
 */
#include "shell/root_listeners.h"

#include <QFile>

#include "app_controller_fixture.h"
#include "root_listeners_fixture.h"

namespace {

using Call = FakeTools::Call;

using RootListenersTest = WithRootListeners<AppControllerTest>;

TEST_F(RootListenersTest, StartClearsALeftoverSystemProxyAndStopsTheCoreLog) {
  connect();
  start();
  EXPECT_TRUE(waitUntil([&] { return count("stopLog") == 1; }));
  EXPECT_EQ(count("startLog"), 0);
  // Looking for the query shows that the clearing really ran; without it, the loop below would
  // also pass if no tool had been called at all.
  EXPECT_TRUE(waitUntil([&] {
    for (const Call& call : tools.calls())
      if (call.args.value(0) == QLatin1String("-getwebproxy")) return true;
    return false;
  }));
  for (const Call& call : tools.calls())
    EXPECT_NE(call.args.value(0), QStringLiteral("-setwebproxy"));

  AppSettingProps settings = container.read(appSettingProvider);
  settings.openLogs = true;
  container.notifier(appSettingProvider).setState(settings);
  EXPECT_TRUE(waitUntil([&] { return count("startLog") == 1; }));
}

TEST_F(RootListenersTest, ThreeChangesWithinTheQuietPeriodSaveOnce) {
  start();
  for (const int port : {7001, 7002, 7003}) {
    ClashConfig patch = container.read(patchClashConfigProvider);
    patch.mixedPort = port;
    container.notifier(patchClashConfigProvider).setState(patch);
    // Each pause is shorter than the quiet period, so every change restarts the wait and only the
    // last port, 7003, is stored.
    spinFor(100ms);
  }
  EXPECT_FALSE(preferences.containsPreference(QStringLiteral("config")));
  ASSERT_TRUE(waitUntil([&] { return preferences.containsPreference(QStringLiteral("config")); }));
  await(preferences.flush());
  const Json stored =
      Json::parse(preferences.getPreferenceString(QStringLiteral("config"))->toStdString());
  EXPECT_EQ(stored["patchClashConfig"]["mixed-port"], 7003);
  // Leaves time for a second save to show itself before the count is checked.
  spinFor(700ms);
  EXPECT_EQ(saves, 1);
}

TEST_F(RootListenersTest, AProfileChangeEmptiesLogsAndConnectionsOnlyAfterInitialisation) {
  connect();
  container.notifier(initProvider).setState(false);
  addProfile(7401, false);
  addProfile(7402, false);
  start();
  // A provider without a listener can be released when the loop turns. These subscriptions hold
  // the state, so that a list found empty was emptied by the listeners.
  Subscription keepLogs = container.listen(logsProvider, [](const auto&, const auto&) {});
  Subscription keepRequests = container.listen(requestsProvider, [](const auto&, const auto&) {});
  Subscription keepSetup =
      container.listen(currentSetupStateProvider, [](const auto&, const auto&) {});
  container.notifier(logsProvider).addLog(Log{});
  container.notifier(currentProfileIdProvider).setState(7401);
  spinFor(200ms);
  EXPECT_EQ(container.read(logsProvider).size(), 1);
  // The limit tells the two lists apart: 1000 belongs to the list still in place, 500 to the one
  // the profile change puts there after initialisation.
  EXPECT_EQ(container.read(logsProvider).maxLength(), 1000);

  container.notifier(initProvider).setState(true);
  container.notifier(currentProfileIdProvider).setState(7402);
  ASSERT_TRUE(waitUntil([&] { return container.read(logsProvider).maxLength() == 500; }));
  EXPECT_TRUE(container.read(logsProvider).isEmpty());
  EXPECT_EQ(container.read(requestsProvider).maxLength(), 500);
  EXPECT_TRUE(waitUntil([&] { return count("setupConfig") >= 1; }));
  // The profile change also starts an apply; it has to end before the fixture is taken down.
  EXPECT_TRUE(waitUntil([&] { return !controller.pipeline().isApplying(); }));
}

}  // namespace
