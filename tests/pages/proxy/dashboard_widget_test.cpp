/*
 * Drives the dashboard with mouse clicks and provider writes, then checks widget texts, provider
 * values and the calls counted at the core. Tests that press the start button or a mode option
 * first call connect() and addProfile(). Results that arrive later are polled with waitUntil,
 * while the absence of a call is checked after a fixed spinFor.
 */
#include <QAbstractButton>
#include <QLabel>

#include "controls/theme.h"
#include "dashboard_widget_fixture.h"
#include "l10n/message_catalogue.h"
#include "model/color_scheme_generator.h"
#include "model/core_input_providers.h"
#include "model/traffic_show.h"
#include "pages/proxy/connect_switch_row.h"
#include "pages/proxy/connect_tile.h"
#include "pages/proxy/node_selection_card.h"
#include "pages/proxy/quick_connect_button.h"
#include "pages/proxy/run_time_pill.h"
#include "panel/account_providers.h"

namespace {

// Finds a widget by object name at any depth below the parent. The result is null when the name or
// the type does not match, so tests check it before clicking.
template <typename T = QAbstractButton>
T* child(QWidget& parent, const char* name) {
  return parent.findChild<T*>(QString::fromLatin1(name));
}

TEST_F(DashboardWidgetTest, TwoPressesWithin300MsGiveOneStartAndTurnTheSystemProxyOn) {
  connect();
  addProfile(7301);
  // Starts with the system proxy off, so that the true read after the presses can only come from
  // the start.
  container.notifier(networkSettingProvider).updateNotifierState([](NetworkProps props) {
    props.systemProxy = false;
    return props;
  });
  container.notifier(planStatusProvider).setState(PlanStatus{true, std::nullopt});
  DashboardPage& dashboard = showPage();
  auto* button = child(dashboard, "quickConnectButton");
  ASSERT_TRUE(button && button->isVisible() && button->isEnabled());
  EXPECT_EQ(button->accessibleName(), appMessages().openConnect());

  QTest::mouseClick(button, Qt::LeftButton);
  // Keeps the second press about 100 ms after the first, inside the 300 ms in which it must be
  // ignored. If it counted, it would act as a second start or as a stop.
  spinFor(100ms);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(container.read(networkSettingProvider).systemProxy);
  ASSERT_TRUE(waitUntil([&] { return container.read(runTimeProvider).has_value(); }));
  // Gives a second start time to reach the core before the count, and moves the next press out of
  // the 300 ms window so that it stops the run.
  spinFor(500ms);
  EXPECT_EQ(count("startListener"), 1);
  EXPECT_EQ(button->accessibleName(), appMessages().disconnecting());

  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return !container.read(runTimeProvider).has_value(); }));
  EXPECT_EQ(count("stopListener"), 1);
}

TEST_F(DashboardWidgetTest, AnInvalidPlanRefusesTheStartWithItsMessage) {
  connect();
  addProfile(7302);
  container.notifier(networkSettingProvider).updateNotifierState([](NetworkProps props) {
    props.systemProxy = false;
    return props;
  });
  // A usable subscription profile shows the controls although the plan is not valid.
  Profile subscription = placeholderSubscriptionProfile();
  subscription.url = QStringLiteral("https://panel.test/s");
  container.notifier(profilesProvider).putProfile(subscription);
  container.notifier(planStatusProvider)
      .setState(PlanStatus{false, QStringLiteral("Your subscription package has expired")});
  DashboardPage& dashboard = showPage();
  auto* button = child(dashboard, "quickConnectButton");
  ASSERT_TRUE(button && button->isVisible());

  QTest::mouseClick(button, Qt::LeftButton);
  // Leaves time for a start that slipped through to show up; without the wait the checks for no
  // run time and no startListener call would prove little.
  spinFor(500ms);
  EXPECT_EQ(shell.messages, QStringList{QStringLiteral("Your subscription package has expired")});
  EXPECT_FALSE(container.read(networkSettingProvider).systemProxy);
  EXPECT_FALSE(container.read(runTimeProvider).has_value());
  EXPECT_EQ(count("startListener"), 0);

  // A default status carries no message of its own, so the refusal falls back to the catalogue's
  // text. The first refusal is still in the list, which is why only the last message is compared.
  container.notifier(planStatusProvider).setState(PlanStatus{});
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(shell.messages.last(), appMessages().noPlan());
}

TEST_F(DashboardWidgetTest, TheModeSelectorChangesTheCoresMode) {
  connect();
  addProfile(7303);
  container.notifier(planStatusProvider).setState(PlanStatus{true, std::nullopt});
  DashboardPage& dashboard = showPage();
  auto* rule = child(dashboard, "modeOptionRule");
  auto* global = child(dashboard, "modeOptionGlobal");
  ASSERT_TRUE(rule && global);
  EXPECT_EQ(rule->accessibleDescription(), QStringLiteral("selected"));

  QTest::mouseClick(rule, Qt::LeftButton);
  // The update is debounced, so a count taken straight after the click would be zero even if one
  // were on its way.
  spinFor(800ms);
  EXPECT_EQ(count("updateConfig"), 0);  // already rule: nothing sent

  QTest::mouseClick(global, Qt::LeftButton);
  EXPECT_EQ(container.read(patchClashConfigProvider).mode, Mode::global);
  // Choosing global also moves the profile's current group to GLOBAL. Both are read straight after
  // the click, without waiting for the core.
  EXPECT_EQ(container.read(currentProfileProvider)->currentGroupName, QStringLiteral("GLOBAL"));
  EXPECT_EQ(global->accessibleDescription(), QStringLiteral("selected"));
  ASSERT_TRUE(waitUntil([&] { return count("updateConfig") == 1; }));
  // The call's data field holds JSON as a string, so it has to be parsed a second time before the
  // mode can be read.
  const Json params = Json::parse(received("updateConfig").first()["data"].get<std::string>());
  EXPECT_EQ(params["mode"], "global");
}

// Two separate conditions are checked in order: a valid plan makes the row visible, and only
// initProvider enables its button. connect() is left out so that the test sets initProvider
// itself.
TEST_F(DashboardWidgetTest, ControlsHideWithoutPlanOrNodesAndDimUntilTheCoreIsReady) {
  DashboardPage& dashboard = showPage();
  auto* row = dashboard.connectTile()->switchRow();
  EXPECT_FALSE(row->isVisible());
  container.notifier(planStatusProvider).setState(PlanStatus{true, std::nullopt});
  EXPECT_TRUE(row->isVisible());
  EXPECT_FALSE(row->connectButton()->isEnabled());
  container.notifier(initProvider).setState(true);
  EXPECT_TRUE(row->connectButton()->isEnabled());
}

TEST_F(DashboardWidgetTest, RatePillShowsTheDifferenceOfTheTwoNewestSamples) {
  DashboardPage& dashboard = showPage();
  RunTimePill* pill = dashboard.runTimePill();
  EXPECT_FALSE(child<QLabel>(*pill, "runTime")->isVisible());
  // The run time is in milliseconds: 3,723,000 is 3,600,000 + 120,000 + 3,000, which gives
  // 01:02:03.
  container.notifier(runTimeProvider).setState(qint64(3'723'000));
  container.notifier(trafficsProvider)
      .setState(CappedList<Traffic>(30).added(Traffic{3072, 1024}).added(Traffic{1024, 2560}));
  EXPECT_EQ(child<QLabel>(*pill, "runTime")->text(), QStringLiteral("01:02:03"));
  EXPECT_EQ(child<QLabel>(*pill, "downloadRate")->text(), QStringLiteral("1.5KB/s"));
  EXPECT_EQ(child<QLabel>(*pill, "uploadRate")->text(), QStringLiteral("0B/s"));
  const Traffic tray = container.read(trayTitleStateProvider).traffic;
  // The tray takes the newest sample itself, not a difference: 1024 bytes give 1 KB and 2560
  // bytes, which is 2.5 KB, are rounded to 3 KB.
  EXPECT_EQ(trafficRateText(tray), QStringLiteral("1 KB/s \n 3 KB/s"));
}

}  // namespace

namespace {

// Renders the dashboard stopped and running with traffic; with QUORVANE_SCREENSHOT_DIR set the
// pictures are kept there (docs/dashboard-stopped.png, docs/dashboard-running.png).
TEST_F(DashboardWidgetTest, RendersStoppedAndRunningWithTraffic) {
  applyApplicationTheme(
      generateColorScheme(0xFF6750A4, Brightness::light, SchemeVariant::tonalSpot));
  connect();
  addProfile(7304);
  await(controller.applyProfile(ApplyRequest{true, true, {}}));
  container.notifier(planStatusProvider).setState(PlanStatus{true, std::nullopt});
  SubscribeInfo info;
  info.plan.id = 3;
  info.expiredAt = QDateTime::currentSecsSinceEpoch() + 40 * 24 * 3600;
  // The LL suffix matters, since these byte counts do not fit a 32-bit int. The plan shows 3 + 9 =
  // 12 GiB used of 100 GiB.
  info.u = 3LL << 30;
  info.d = 9LL << 30;
  info.transferEnable = 100LL << 30;
  info.resetDay = 12;
  container.notifier(userInfoProvider).setState(UserInfo{});
  container.notifier(subscribeInfoProvider).setState(info);
  window.resize(900, 640);
  // Resizing the window does not resize the route, and showPage() copies the route's rectangle, so
  // this must come before it.
  route->setGeometry(window.rect());
  routes.provided.insert(AppPage::noticeCentre);
  DashboardPage& dashboard = showPage();
  // The groups reach the provider later, and the block below edits a copy of them; copying too
  // early would write an incomplete list back.
  ASSERT_TRUE(waitUntil([&] {
    return findGroupByName(container.read(groupsProvider), QStringLiteral("Proxy")) != nullptr;
  }));
  // The stand-in leaves "hidden" out; a core says false for the groups it shows.
  QList<Group> groups = container.read(groupsProvider);
  for (Group& group : groups) group.hidden = false;
  container.notifier(groupsProvider).setState(groups);
  controller.selectProxyInCurrentProfile(QStringLiteral("Proxy"), QStringLiteral("Tokyo 1"));
  container.notifier(coreStatusProvider).setState(CoreStatus::connected);
  spinFor(200ms);
  EXPECT_EQ(dashboard.connectTile()->nodeCard()->summary().secondLine, QStringLiteral("Tokyo 1"))
      << container.read(currentGroupsStateProvider).value.size();
  const QString directory = qEnvironmentVariable("QUORVANE_SCREENSHOT_DIR");
  const QImage stopped = window.grab().toImage();
  EXPECT_FALSE(stopped.isNull());

  // 5,025,000 ms is 1 h (3,600,000) + 23 min (1,380,000) + 45 s (45,000), the 01:23:45 expected
  // below.
  container.notifier(runTimeProvider).setState(qint64(5'025'000));
  container.notifier(trafficsProvider)
      .setState(CappedList<Traffic>(30).added(Traffic{20480, 1572864}));
  // The delay is stored for a node name and a test URL, so the URL is read from the controller
  // rather than written out here.
  container.notifier(delayDataSourceProvider)
      .updateDelay(Delay{QStringLiteral("Tokyo 1"), controller.readRealTestUrl(), 84});
  spinFor(100ms);
  const QImage running = window.grab().toImage();
  EXPECT_NE(stopped, running);
  EXPECT_EQ(dashboard.runTimePill()->runTimeText(), QStringLiteral("01:23:45"));
  // Without the directory the pictures are only compared in memory and no file is written.
  if (!directory.isEmpty()) {
    stopped.save(directory + QStringLiteral("/dashboard-stopped.png"));
    running.save(directory + QStringLiteral("/dashboard-running.png"));
  }
}

}  // namespace
