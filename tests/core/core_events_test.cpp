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
  pushed.push_back({{"type", "request"}, {"data", {{"rule", "MATCH"}}}});
  pushed.push_back({{"type", "loaded"}, {"data", "provider-1"}});
  pushed.push_back({{"type", "unknown"}, {"data", "dropped"}});
  pushed.push_back({{"line", R"({"method":"message","data":{"data":"no type"},"id":""})"}});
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
  EXPECT_TRUE(await(client->startListener()));
  EXPECT_TRUE(listener.events.contains("log:received startListener"));
  EXPECT_FALSE(await(client->crash()));
  EXPECT_EQ(listener.events.mid(listener.events.size() - 2),
            QStringList({"crash:fake core crash requested", "crash:socket done"}));

  events.closeCoreEventStream();
  events.closeCoreEventStream();
  const qsizetype delivered = listener.events.size();
  events.addCoreEvent(CoreEvent{CoreEventType::crash, "late"});
  RecordingListener late;
  events.addCoreEventListener(&late);
  events.addCoreEvent(CoreEvent{CoreEventType::crash, "later"});
  EXPECT_EQ(listener.events.size(), delivered);
  EXPECT_TRUE(late.events.isEmpty());
}
