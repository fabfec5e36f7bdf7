#include "core/core_runtime.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QElapsedTimer>

#include "base/log.h"
#include "base/log_masking.h"
#include "core/compute_groups.h"
#include "fake_core_fixture.h"
#include "log_capture.h"
#include "model/runtime_providers.h"
#include "model/settings_providers.h"
#include "recording_ui.h"

namespace {

Json trackerJson(int i) {
  return {{"id", QStringLiteral("c%1").arg(i).toStdString()},
          {"start", "2026-12-21T20:00:00Z"},
          {"metadata", Json::object()},
          {"chains", {"DIRECT"}},
          {"rule", "MATCH"},
          {"rulePayload", ""}};
}

// A profile with one proxy provider, which the stand-in reports loaded after setupConfig.
const QByteArray providerYaml = R"(proxies: []
proxy-providers:
  extra:
    type: http
    path: ./providers/extra.yaml
rules:
  - MATCH,DIRECT
)";

// The count of 7, the type "File" and the epoch time all differ from what a fetched provider
// brings, so a replaced entry can be told from one left alone.
ExternalProvider staleProvider(const QString& name) {
  return ExternalProvider{name,
                          "Proxy",
                          std::nullopt,
                          7,
                          std::nullopt,
                          "File",
                          QDateTime::fromSecsSinceEpoch(0, Qt::UTC)};
}

// The quiet period after delay and loaded events, short for the tests.
constexpr std::chrono::milliseconds kRefreshDelay = 800ms;

class CoreRuntimeTest : public FakeCoreTest {
 protected:
  // The base class has already made the client, and container and ui are declared before runtime,
  // so they are constructed by the time it receives them. Keep that order of members.
  CoreRuntimeTest() : runtime(container, *client, events, ui, nullptr, kRefreshDelay) {
    container.setStartValue(requestsProvider, CappedList<TrackerInfo>(1000));
  }

  int requestCount() { return int(container.read(requestsProvider).size()); }
  qsizetype groupReads() const { return received("getProxies").size(); }

  ProviderContainer container;
  RecordingUi ui;
  CoreRuntime runtime;
};

TEST_F(CoreRuntimeTest, RequestsAreBatchedForAWhileOrAHundredAtOnce) {
  // Ninety-nine is one short of the number that is moved at once, so these wait for the timer:
  // still absent after 150 ms, then all there together.
  for (int i = 0; i < 99; ++i) runtime.handleCoreRequestEvent(trackerJson(i).get<TrackerInfo>());
  spinFor(150ms);
  EXPECT_EQ(requestCount(), 0);
  EXPECT_TRUE(waitUntil([&] { return requestCount() == 99; }));

  int changes = 0;
  const auto subscription =
      container.listen(requestsProvider, [&](const auto&, const auto&) { ++changes; });
  // The ids start again at c0, so 99 of them are in the list already. The expected 99 + 100 = 199
  // shows that entries with equal ids are kept side by side.
  for (int i = 0; i < 100; ++i) runtime.handleCoreRequestEvent(trackerJson(i).get<TrackerInfo>());
  EXPECT_EQ(requestCount(), 199);  // the hundredth moves them at once
  EXPECT_EQ(changes, 1);           // one state for the whole batch
  EXPECT_EQ(container.read(requestsProvider).items().last().id, QStringLiteral("c99"));
}

TEST_F(CoreRuntimeTest, RequestEventsFromTheCoreReachTheList) {
  Json pushed = Json::array();
  for (int i = 0; i < 3; ++i) pushed.push_back({{"type", "request"}, {"data", trackerJson(i)}});
  ASSERT_EQ(startCore({{"eventsOnConnect", pushed}}), QString());
  EXPECT_TRUE(waitUntil([&] { return requestCount() == 3; }));
}

TEST_F(CoreRuntimeTest, ErrorLogLinesAreShownExceptConfigFileComplaints) {
  // The first two rows differ in their opening word and in the case of "No such file", and the
  // second is held back. The third is held back although IS EMPTY is in capitals. The last two
  // share one text, so there the level decides.
  const struct {
    LogLevel level;
    QString payload;
    bool shown;
  } cases[] = {
      {LogLevel::error, "open /x/config.yaml: No such file or directory", true},
      {LogLevel::error, "stat /x/config.yaml: no such file or directory", false},
      {LogLevel::error, "configuration file /x IS EMPTY", false},
      {LogLevel::error, "dial failed", true},
      {LogLevel::warning, "dial failed", false},
  };
  for (const auto& c : cases) {
    ui.messages.clear();
    runtime.handleCoreLogEvent(Log{c.level, c.payload, logTimestampNow()});
    // The message is checked straight after the call, while the log list is published later and
    // has to be waited for. The line is stored in its masked form whether or not it was shown.
    EXPECT_EQ(ui.messages.size(), c.shown ? 1 : 0) << c.payload.toStdString();
    EXPECT_TRUE(waitUntil([&] {
      return container.read(logsProvider).items().value(0).payload == maskLogText(c.payload);
    })) << c.payload.toStdString();
    // Index 0 must belong to the next case. Without the reset the old line would stay there, and
    // the second "dial failed" row would pass on the entry of the first.
    container.notifier(logsProvider).setState(CappedList<Log>(1000));
  }
}

TEST_F(CoreRuntimeTest, LogLinesOfOneTurnArePublishedAsOneList) {
  int published = 0;
  const Subscription counting =
      container.listen(logsProvider, [&](const auto&, const auto&) { ++published; });
  // The event loop does not run between these calls, so the fifty lines are still gathered when
  // the turn ends and the listener is told once.
  for (int i = 0; i < 50; ++i)
    runtime.handleCoreLogEvent(Log{LogLevel::info, QString::number(i), logTimestampNow()});
  EXPECT_TRUE(waitUntil([&] { return container.read(logsProvider).size() == 50; }));
  EXPECT_EQ(published, 1);
  EXPECT_EQ(container.read(logsProvider).items().last().payload, "49");
}

TEST_F(CoreRuntimeTest, DelaysAreStoredAsMeasured) {
  // Zero and negative values are kept as they come. Name and URL stay the same, so each value
  // replaces the one before it, and it can be read as soon as the handler returns.
  for (const int value : {100, 10, 1, 0, -1}) {
    runtime.handleCoreDelayEvent(Delay{QStringLiteral("p"), QStringLiteral("u"), value});
    EXPECT_EQ(container.read(delayDataSourceProvider)["u"]["p"], value);
  }
}

TEST_F(CoreRuntimeTest, ABurstOfDelaysIsStoredAndRefreshesTheGroupsOnceAfterItsQuietPeriod) {
  const Json pushed = {
      {{"type", "delay"}, {"data", {{"name", "a"}, {"url", "u"}, {"value", 100}}}},
      {{"type", "delay"}, {"data", {{"name", "b"}, {"url", "u"}, {"value", 10}}}},
      {{"type", "delay"}, {"data", {{"name", "a"}, {"url", "v"}, {"value", -1}}}},
  };
  ASSERT_EQ(startCore({{"eventsOnConnect", pushed}}), QString());
  // The URL "v" occurs just in the last of the three events, so once it is there the two before it
  // have been handled too. The map is keyed by URL first, then by name, which keeps the two
  // results of "a" apart.
  EXPECT_TRUE(waitUntil([&] { return container.read(delayDataSourceProvider).contains("v"); }));
  const DelayMap stored = container.read(delayDataSourceProvider);
  EXPECT_EQ(stored["u"]["a"], 100);
  EXPECT_EQ(stored["u"]["b"], 10);
  EXPECT_EQ(stored["v"]["a"], -1);

  // Each delay restarts the quiet period, so a burst longer than it refreshes nothing meanwhile.
  QElapsedTimer sinceLast;
  // Seven waits of 800 / 5 = 160 ms make 1120 ms, longer than the quiet period, while the gap
  // between two delays stays well below it.
  for (int i = 0; i < 7; ++i) {
    spinFor(kRefreshDelay / 5);
    runtime.handleCoreDelayEvent(Delay{QStringLiteral("c"), QStringLiteral("u"), i});
    sinceLast.start();
  }
  EXPECT_EQ(groupReads(), 0);
  EXPECT_TRUE(waitUntil([&] { return groupReads() > 0; }));
  EXPECT_GE(sinceLast.elapsed(), kRefreshDelay.count());
  // Another full period with 200 ms to spare would bring out a second refresh if the earlier
  // delays had left their own timers running.
  spinFor(kRefreshDelay + 200ms);
  EXPECT_EQ(groupReads(), 1);
  ASSERT_FALSE(container.read(groupsProvider).isEmpty());
  EXPECT_EQ(container.read(groupsProvider).first().name, QStringLiteral("GLOBAL"));
}

TEST_F(CoreRuntimeTest, ALoadedProviderIsFetchedAndReplacesItsEntry) {
  // "extra" stands second so that the test can see it replaced in its place, with "other" before
  // it unchanged.
  const QList<ExternalProvider> before{staleProvider("other"), staleProvider("extra")};
  container.notifier(providersProvider).setState(before);
  ASSERT_EQ(startCore(), QString());
  ASSERT_TRUE(initialise());
  // The config has to be on disk before setupConfig, because the loaded event for "extra" follows
  // from that call.
  writeConfig(providerYaml);
  ASSERT_EQ(await(client->setupConfig(SetupParams{})), QString());
  EXPECT_TRUE(
      waitUntil([&] { return container.read(providersProvider).value(1).vehicleType == "HTTP"; }));
  const QList<Json> fetches = received("getExternalProvider");
  ASSERT_EQ(fetches.size(), 1);
  EXPECT_EQ(fetches.first()["data"], "extra");
  const QList<ExternalProvider> after = container.read(providersProvider);
  ASSERT_EQ(after.size(), 2);
  EXPECT_EQ(after[0], before[0]);
  EXPECT_EQ(after[1].name, "extra");
  EXPECT_EQ(after[1].path, "./providers/extra.yaml");
  EXPECT_EQ(after[1].count, 0);
  EXPECT_GT(after[1].updateAt, before[1].updateAt);

  // A provider the list does not hold is not added, yet the groups are still refreshed.
  EXPECT_TRUE(waitUntil([&] { return groupReads() == 1; }));
  // The refresh of the first load was waited for above. Sent earlier, this event could fall into
  // the same quiet period, and one read would serve both.
  runtime.handleCoreLoadedEvent(QStringLiteral("absent"));
  EXPECT_TRUE(waitUntil([&] { return groupReads() == 2; }));
  EXPECT_EQ(container.read(providersProvider), after);
}

TEST_F(CoreRuntimeTest, ACrashWhileConnectedDisconnectsAndShowsTheText) {
  const Json crash = {{"type", "crash"}, {"data", "core panicked"}};
  // Tying the crash to getIsInit lets the test choose its moment: the event comes when that method
  // is called below, after the status has been set.
  ASSERT_EQ(startCore({{"methods", {{"getIsInit", {{"events", {crash}}}}}}}), QString());
  container.notifier(coreStatusProvider).setState(CoreStatus::connecting);
  runtime.handleCoreCrashEvent(QStringLiteral("ignored while connecting"));
  EXPECT_EQ(container.read(coreStatusProvider), CoreStatus::connecting);

  container.notifier(coreStatusProvider).setState(CoreStatus::connected);
  await(client->getIsInit());
  EXPECT_TRUE(waitUntil([&] { return !ui.messages.isEmpty(); }));
  // The exact list also proves that the crash during connecting showed no text.
  EXPECT_EQ(ui.messages, QStringList{"core panicked"});
  EXPECT_EQ(container.read(coreStatusProvider), CoreStatus::disconnected);
  EXPECT_TRUE(waitUntil([&] { return !client->connection().hasCoreProcess(); }));

  // In the background the status still changes, but nothing is shown.
  ui.foreground = false;
  container.notifier(coreStatusProvider).setState(CoreStatus::connected);
  runtime.handleCoreCrashEvent(QStringLiteral("unseen"));
  EXPECT_EQ(container.read(coreStatusProvider), CoreStatus::disconnected);
  EXPECT_EQ(ui.messages, QStringList{"core panicked"});
}

TEST_F(CoreRuntimeTest, NoProxiesGiveThreeRoundsTheLogLineAndNoGroups) {
  LogCapture log;
  makeClient(quickTiming());
  // makeClient has replaced the client that the fixture's runtime was built with, so a second
  // runtime is built on the new one.
  CoreRuntime quick(container, *client, events, ui);
  // With getProxies left unanswered, a round ends through the short time limits, and after the
  // third the refresh gives up.
  ASSERT_EQ(startCore({{"methods", {{"getProxies", {{"reply", "none"}}}}}}), QString());
  await(quick.updateGroups());
  EXPECT_EQ(groupReads(), 3);
  EXPECT_TRUE(log.contains("updateGroups error: retry error"));
  EXPECT_TRUE(container.read(groupsProvider).isEmpty());
}

TEST_F(CoreRuntimeTest, AnUnreadableGroupEndsTheRefreshWithItsErrorAndNoGroups) {
  LogCapture log;
  // The list starts with one group, so finding it empty at the end means that the failed refresh
  // cleared it.
  container.notifier(groupsProvider).setState({Group{}});
  const Json proxies = {{"all", {"G"}}, {"proxies", {{"G", {{"type", "Selector"}}}}}};
  ASSERT_EQ(startCore({{"methods", {{"getProxies", {{"data", proxies}}}}}}), QString());
  await(runtime.updateGroups());
  // An answer did arrive, so there is no second round, unlike when the reply is missing.
  EXPECT_EQ(groupReads(), 1);
  const QStringList errors = log.linesWith("updateGroups error: ");
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors.first().contains("name")) << errors.first().toStdString();
  EXPECT_TRUE(container.read(groupsProvider).isEmpty());
}

TEST_F(CoreRuntimeTest, ProxyChangeIsFollowedByAConnectionReset) {
  const auto kept = container.listen(appSettingProvider, [](const auto&, const auto&) {});
  ASSERT_EQ(startCore(), QString());
  await(runtime.changeProxyStep(QStringLiteral("G"), QStringLiteral("a")));
  // The first change ran with closeConnections at its starting value and led to closeConnections.
  // Switched off, the same step leads to resetConnections instead.
  AppSettingProps settings = container.read(appSettingProvider);
  settings.closeConnections = false;
  container.notifier(appSettingProvider).setState(settings);
  await(runtime.changeProxyStep(QStringLiteral("G"), QStringLiteral("b")));
  QStringList methods;
  EXPECT_TRUE(waitUntil([&] {
    // Each poll reads the whole action log again, so the names of the previous poll must go first.
    methods.clear();
    for (const Json& action : receivedActions())
      methods.append(QString::fromStdString(action.value("method", "")));
    return methods.size() >= 4;
  }));
  EXPECT_EQ(methods.mid(0, 4),
            (QStringList{"changeProxy", "closeConnections", "changeProxy", "resetConnections"}));
}

TEST(ComputeGroups, KeepsGroupsInOrderWithTheirMembersEntries) {
  ComputeGroupsState state;
  state.proxiesData.all = {"a", "G2", "G1", "missing"};
  state.proxiesData.proxies = {
      {"a", Json{{"name", "a"}, {"type", "Shadowsocks"}}},
      {"G1", Json{{"name", "G1"}, {"type", "Selector"}, {"all", {"a", "gone"}}}},
      {"G2", Json{{"name", "G2"}, {"type", "URLTest"}}},
  };
  // "a" is no group and "missing" has no entry, so both drop out, and G2 stays ahead of G1 as in
  // the list of names. G2 names no members and gets an empty list; G1 loses "gone", which has no
  // entry, and keeps "a".
  const QList<Group> groups = computeGroups(state);
  ASSERT_EQ(groups.size(), 2);
  EXPECT_EQ(groups[0].name, "G2");
  EXPECT_TRUE(groups[0].all.isEmpty());
  ASSERT_EQ(groups[1].all.size(), 1);
  EXPECT_EQ(groups[1].all.first().name, "a");

  state.proxiesData.proxies["G1"] = Json{{"type", "Selector"}};  // no name: unreadable
  EXPECT_ANY_THROW(computeGroups(state));
}

}  // namespace
