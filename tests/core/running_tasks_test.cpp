/*
 * Drives the periodic work that goes with a running core. Starting it sends the listener action,
 * after which the run time and traffic providers fill from timers and the core's answers; stopping
 * clears the start time and ends both timers. The tests watch the provider container and the
 * core's log of received actions, polling instead of counting ticks.
 */
#include "core/running_tasks.h"

#include "fake_core_fixture.h"
#include "model/runtime_providers.h"
#include "state/provider_container.h"
#include "base/periodic_tasks.h"

namespace {

QStringList methodsReceived(const QList<Json>& actions) {
  QStringList methods;
  for (const Json& action : actions)
    methods.append(QString::fromStdString(action.value("method", std::string())));
  return methods;
}

TEST_F(FakeCoreTest, RunningTasksFollowTheCoreUntilStopped) {
  // The core's answer holds the traffic as JSON text inside a string, hence the dump() wrapped in
  // Json again.
  const Json traffic = Json(Json{{"up", 5}, {"down", 7}}.dump());
  const Json total = Json(Json{{"up", 50}, {"down", 70}}.dump());
  ASSERT_EQ(
      startCore({{"methods",
                  {{"getTraffic", {{"data", traffic}}}, {"getTotalTraffic", {{"data", total}}}}}}),
      QString());
  ProviderContainer container;
  PeriodicTasks periodic(50ms, 100ms);
  RunningTasks running(*client, container, periodic);

  await(running.startRunningTasks());
  const QDateTime started = *running.startTime();
  // The pause lets the clock move on, so a second start that took a new time would differ from
  // started.
  spinFor(20ms);
  await(running.startRunningTasks());
  EXPECT_EQ(running.startTime(), started);
  EXPECT_TRUE(methodsReceived(receivedActions()).contains(QStringLiteral("startListener")));

  // The run time is optional, and 0 stands in until the first value arrives.
  EXPECT_TRUE(waitUntil([&] { return container.read(runTimeProvider).value_or(0) >= 150; }));
  EXPECT_TRUE(waitUntil(
      [&] { return methodsReceived(receivedActions()).count(QStringLiteral("getTraffic")) >= 3; }));
  const auto history = container.read(trafficsProvider);
  ASSERT_EQ(history.size(), 1);  // equal samples are stored once
  EXPECT_EQ(history.items().last(), (Traffic{Number(5), Number(7)}));
  EXPECT_EQ(container.read(totalTrafficProvider), (Traffic{Number(50), Number(70)}));

  await(running.stopRunningTasks());
  EXPECT_FALSE(running.startTime());
  EXPECT_FALSE(periodic.isFastActive());
  EXPECT_FALSE(periodic.isSlowActive());
  EXPECT_TRUE(methodsReceived(receivedActions()).contains(QStringLiteral("stopListener")));
}

}  // namespace
