/*
 * Drives the latency tester with a fake core that answers after a delay on the event loop, so
 * overlapping requests can be counted without a network. The tester asks for a delay through one
 * callback, stores a running mark and later the result through another, and asks for a sort. The
 * tests check that requests overlap, that repeated names go out once, that a group stands for its
 * selected member and that direct mode sends nothing.
 */
#include "core/latency_tester.h"

#include <gtest/gtest.h>

#include <QCoroTimer>

#include "model/proxy_selection.h"
#include "test_support.h"

namespace {

struct FakeCore {
  int inFlight = 0;
  int maxInFlight = 0;
  QStringList asked;
  QSet<QString> silent;  // names the core never answers for
  QList<Delay> stored;
  int sorts = 0;
  QList<Group> groups;
  Mode mode = Mode::rule;
  std::chrono::milliseconds replyAfter = 20ms;

  // The callbacks capture this, so the fake must outlive the tester and stay where it is. Each
  // test declares it first for that reason.
  LatencyInputs inputs() {
    return LatencyInputs{
        [this](QString name, QString url) -> QCoro::Task<QString> {
          asked << name;
          // Counting up before the wait and down after it makes the maximum the number of requests
          // open at once. The coroutines share one event loop, so plain integers do.
          maxInFlight = std::max(maxInFlight, ++inFlight);
          co_await QCoro::sleepFor(replyAfter);
          --inFlight;
          if (silent.contains(name)) co_return QString();
          co_return QStringLiteral(R"({"name":"%1","url":"%2","value":42})").arg(name, url);
        },
        [this](const QString& name) { return resolveSelectedProxy(name, groups, {}); },
        [](const std::optional<QString>& url) {
          return url.value_or(QStringLiteral("https://probe.test/204"));
        },
        [this](const Delay& delay) { stored << delay; },
        [this] { ++sorts; },
        [this] { return mode; },
        [this] { return groups; },
        [this] { return groups; }};
  }
};

QList<Proxy> proxies(int count) {
  QList<Proxy> list;
  for (int i = 0; i < count; ++i)
    list.append(Proxy{QStringLiteral("node-%1").arg(i), QStringLiteral("Shadowsocks"), {}});
  return list;
}

TEST(LatencyTester, AllRequestsGoOutTogetherAndEveryResultIsStored) {
  FakeCore core;
  LatencyTester tester(core.inputs());
  await(tester.testGroupDelays(proxies(250), std::nullopt));
  EXPECT_EQ(core.asked.size(), 250);
  EXPECT_EQ(core.maxInFlight, 250);
  // Each of the 250 proxies stores twice, first the value 0 and then the measured 42.
  EXPECT_EQ(core.stored.size(), 500);  // running, then the result
  EXPECT_EQ(core.stored.front().value, 0);
  EXPECT_EQ(core.stored.back().value, 42);
  EXPECT_EQ(core.sorts, 1);
}

// Thousands of tests still go out together, and the event loop gets its turns while they start.
TEST(LatencyTester, ALongListStartsInTurnsOfTheEventLoopWithAllInFlight) {
  FakeCore core;
  // If the first replies came in before the last start, the maximum would stay below 1200.
  core.replyAfter = 500ms;  // longer than the starts take on a loaded machine
  LatencyTester tester(core.inputs());
  qsizetype askedAtFirstTurn = -1;
  // The timer fires at the first turn of the event loop. Starting everything in one go would make
  // it see 1200; a number in between shows that the starts give way.
  QTimer::singleShot(0, [&] { askedAtFirstTurn = core.asked.size(); });
  await(tester.testGroupDelays(proxies(1200), std::nullopt));
  EXPECT_EQ(core.asked.size(), 1200);
  EXPECT_EQ(core.maxInFlight, 1200);
  EXPECT_GT(askedAtFirstTurn, 0);
  EXPECT_LT(askedAtFirstTurn, 1200);
}

TEST(LatencyTester, NoReplyIsAFailureAndRepeatedNamesAreTestedOnce) {
  FakeCore core;
  core.silent = {QStringLiteral("node-1")};
  LatencyTester tester(core.inputs());
  QList<Proxy> list = proxies(2);
  list.append(list.front());
  await(tester.testGroupDelays(list, QStringLiteral("https://group.test/")));
  EXPECT_EQ(core.asked, (QStringList{"node-0", "node-1"}));
  // The search runs from the back because the running mark for the same name is stored earlier,
  // with the value 0.
  const auto result = std::find_if(core.stored.rbegin(), core.stored.rend(), [](const Delay& d) {
    return d.name == QLatin1String("node-1");
  });
  EXPECT_EQ(result->value, -1);
  EXPECT_EQ(result->url, QStringLiteral("https://group.test/"));
}

TEST(LatencyTester, AGroupNameIsTestedAsItsSelectedMember) {
  FakeCore core;
  core.groups = {Group{GroupType::Selector,
                       proxies(2),
                       QStringLiteral("node-1"),
                       {},
                       QStringLiteral("https://g.test/"),
                       {},
                       QStringLiteral("Auto")}};
  LatencyTester tester(core.inputs());
  await(tester.testProxyDelay(QStringLiteral("Auto"), std::nullopt));
  ASSERT_EQ(core.stored.size(), 2);
  // No URL was passed in, so the group's own is used. The result is stored under the member's
  // name, not the group's.
  EXPECT_EQ(core.stored.back(),
            (Delay{QStringLiteral("node-1"), QStringLiteral("https://g.test/"), 42}));
}

TEST(LatencyTester, DirectModeSendsNothing) {
  FakeCore core;
  core.mode = Mode::direct;
  // The group has members to test, so only the mode can be what holds the requests back.
  core.groups = {Group{GroupType::Selector, proxies(3), {}, {}, {}, {}, QStringLiteral("G")}};
  LatencyTester tester(core.inputs());
  await(tester.autoDelayTest([] { return true; }));
  EXPECT_TRUE(core.asked.isEmpty());
}

TEST(LatencyTester, AutomaticTestCoversEveryGroupOnce) {
  FakeCore core;
  core.groups = {Group{GroupType::Selector, proxies(3), {}, {}, {}, {}, QStringLiteral("A")},
                 Group{GroupType::URLTest, proxies(5), {}, {}, {}, {}, QStringLiteral("B")}};
  LatencyTester tester(core.inputs());
  await(tester.autoDelayTest([] { return true; }));
  // Both groups start at node-0, so the three members of A are also in B: 3 + 5 entries, but 5
  // different names.
  EXPECT_EQ(core.asked.size(), 5);
}

}  // namespace
