#include "fake_core_fixture.h"

namespace {

Json logEvent(int index) {
  return {{"type", "log"},
          {"data", {{"LogLevel", "info"}, {"Payload", "line " + std::to_string(index)}}}};
}

}  // namespace

TEST_F(FakeCoreTest, EventsReachTheListenerInOrder) {
  Json pushed = Json::array();
  QStringList expected;
  for (int i = 0; i < 200; ++i) {
    pushed.push_back(logEvent(i));
    expected.append(QStringLiteral("log:line %1").arg(i));
  }
  pushed.push_back({{"type", "delay"}, {"data", {{"name", "a"}, {"url", "u"}, {"value", 30}}}});
  const Json tracker{{"id", "c1"},
                     {"start", "2026-12-21T20:00:00Z"},
                     {"metadata", Json::object()},
                     {"chains", {"DIRECT"}},
                     {"rule", "MATCH"},
                     {"rulePayload", ""}};
  pushed.push_back({{"type", "request"}, {"data", tracker}});
  // This request lacks an id and other fields. It, the unknown type and the line without a type
  // have no entry in the expected list: they must be dropped without stopping what follows.
  pushed.push_back({{"type", "request"}, {"data", {{"rule", "MATCH"}}}});
  pushed.push_back({{"type", "loaded"}, {"data", "provider-1"}});
  pushed.push_back({{"type", "unknown"}, {"data", "dropped"}});
  pushed.push_back({{"line", R"({"method":"message","data":{"data":"no type"},"id":""})"}});
  // Sent last on purpose: an event that should have been dropped would stand before it in the list
  // and break the comparison.
  pushed.push_back({{"type", "crash"}, {"data", "boom"}});
  expected.append({QStringLiteral("delay:Delay(name: a, url: u, value: 30)"),
                   QStringLiteral("request:c1"), QStringLiteral("loaded:provider-1"),
                   QStringLiteral("crash:boom")});
  ASSERT_EQ(startCore({{"eventsOnConnect", pushed}}), QString());
  EXPECT_TRUE(waitUntil([&] { return listener.events.size() >= expected.size(); }));
  EXPECT_EQ(listener.events, expected);
}

TEST_F(FakeCoreTest, StreamEndIsACrashEventAndClosedStreamDeliversNothing) {
  makeClient(quickTiming());
  ASSERT_EQ(startCore(), QString());
  client->startLog();
  EXPECT_EQ(await(client->startListener()), true);
  EXPECT_TRUE(listener.events.contains("log:received startListener"));
  // The core dies before it can reply, so the call gives false. The listener gets the core's own
  // message first and then the one made locally when the socket ends.
  EXPECT_FALSE(await(client->crash()));
  EXPECT_EQ(listener.events.mid(listener.events.size() - 2),
            QStringList({"crash:fake core crash requested", "crash:socket done"}));

  events.closeCoreEventStream();
  // A second close must do no harm.
  events.closeCoreEventStream();
  const qsizetype delivered = listener.events.size();
  events.addCoreEvent(CoreEvent{CoreEventType::crash, "late"});
  RecordingListener late;
  // A listener added after the close hears nothing either.
  events.addCoreEventListener(&late);
  events.addCoreEvent(CoreEvent{CoreEventType::crash, "later"});
  EXPECT_EQ(listener.events.size(), delivered);
  EXPECT_TRUE(late.events.isEmpty());
}

// The stand-in's stream, for the soak bench: from the first set-up on, its events in turn, each
// one numbered; log lines only while the app asked for logs.
TEST_F(FakeCoreTest, AStreamNumbersItsEventsAndSendsLogsOnlyWhileAskedFor) {
  const Json request{{"type", "request"},
                     {"data",
                      {{"id", "c{n}"},
                       {"start", "2026-12-21T20:00:00Z"},
                       {"metadata", Json::object()},
                       {"chains", {"DIRECT"}},
                       {"rule", "MATCH"},
                       {"rulePayload", ""}}}};
  // The two templates take turns and {n} becomes the running number, counted from 0: logs get 0,
  // 2, 4 and requests 1, 3, 5.
  const Json stream{{"perSecond", 200},
                    {"events", {{{"type", "log"}, {"data", {{"Payload", "line {n}"}}}}, request}}};
  ASSERT_EQ(startCore({{"stream", stream}}), QString());
  EXPECT_TRUE(initialise());
  writeConfig("mixed-port: 7890\n");
  // At 200 events a second this pause would bring about 20, so an empty list shows that
  // initialising alone does not start the stream.
  spinFor(100ms);
  EXPECT_TRUE(listener.events.isEmpty()) << listener.events.join(' ').toStdString();
  EXPECT_EQ(await(client->setupConfig(SetupParams{})), QString());
  // Once request 5 is here, the turns of logs 0, 2 and 4 have passed unsent, as logs were not yet
  // asked for.
  ASSERT_TRUE(waitUntil([&] { return listener.events.contains("request:c5"); }));
  EXPECT_TRUE(listener.events.contains("request:c1"));
  EXPECT_TRUE(listener.events.filter(QStringLiteral("log:line")).isEmpty());
  client->startLog();
  EXPECT_TRUE(
      waitUntil([&] { return !listener.events.filter(QStringLiteral("log:line")).isEmpty(); }));
  const QStringList lines = listener.events.filter(QStringLiteral("log:line"));
  // Skips the nine characters of "log:line " to read the number. An even one shows that unsent
  // logs still used up their numbers.
  EXPECT_EQ(lines.first().mid(9).toInt() % 2, 0) << lines.first().toStdString();
}
