/*
 * Exercises two timers that keep separate state per FunctionTag. The debouncer starts its wait
 * afresh with each call, while the throttler fixes its period at the first call and drops those
 * that follow. Throttler calls return true when they were dropped. The tasks only count or time
 * their runs, and spinFor and waitUntil let the timers fire.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "base/keyed_debouncer.h"
#include "base/keyed_throttler.h"
#include "test_support.h"

namespace {

TEST(KeyedDebouncer, BurstRunsOnceAfterTheQuietPeriod) {
  KeyedDebouncer debouncer;
  QElapsedTimer clock;
  clock.start();
  int runs = 0;
  qint64 lastCall = 0;
  qint64 ranAt = 0;
  for (int i = 0; i < 10; ++i) {
    debouncer.call(FunctionTag::savePreferences, [&] { ++runs; ranAt = clock.elapsed(); });
    lastCall = clock.elapsed();
    spinFor(100ms);
  }
  ASSERT_TRUE(waitUntil([&] { return runs > 0; }, 2s));
  // Longer than the wait measured below, so a second run would show up in the count.
  spinFor(700ms);
  EXPECT_EQ(runs, 1);
  // Measured from the last of the ten calls: a wait counted from the first would have ended during
  // the burst.
  EXPECT_GE(ranAt - lastCall, 590);
}

TEST(KeyedDebouncer, DistinctTagsNeverCancelEachOther) {
  KeyedDebouncer debouncer;
  int saves = 0, groups = 0;
  debouncer.call(FunctionTag::savePreferences, [&] { ++saves; }, 50ms);
  debouncer.call(FunctionTag::updateGroups, [&] { ++groups; }, 50ms);
  ASSERT_TRUE(waitUntil([&] { return saves == 1 && groups == 1; }, 2s));
}

TEST(KeyedDebouncer, CancelDropsThePendingTask) {
  KeyedDebouncer debouncer;
  int runs = 0;
  debouncer.call(FunctionTag::applyProfile, [&] { ++runs; }, 50ms);
  EXPECT_TRUE(debouncer.isPending(FunctionTag::applyProfile));
  debouncer.cancel(FunctionTag::applyProfile);
  spinFor(150ms);
  EXPECT_EQ(runs, 0);
}

TEST(KeyedThrottler, RunsOnceAtTheEndOfThePeriodAndDropsCallsInBetween) {
  KeyedThrottler throttler;
  QElapsedTimer clock;
  clock.start();
  QList<qint64> runs;
  const auto task = [&] { runs.append(clock.elapsed()); };
  // The calls at about 0, 100 and 250 ms fall into one period of 300 ms: the first opens it, the
  // other two are dropped.
  EXPECT_FALSE(throttler.call(FunctionTag::logs, task, false, 300ms));
  spinFor(100ms);
  EXPECT_TRUE(throttler.call(FunctionTag::logs, task, false, 300ms));
  spinFor(150ms);
  EXPECT_TRUE(throttler.call(FunctionTag::logs, task, false, 300ms));
  ASSERT_TRUE(waitUntil([&] { return !runs.isEmpty(); }, 2s));
  // The 5 ms of slack allow for a timer that fires slightly early.
  EXPECT_GE(runs[0], 295);
  spinFor(50ms);
  EXPECT_FALSE(throttler.call(FunctionTag::logs, task, false, 300ms));  // a new period
  ASSERT_TRUE(waitUntil([&] { return runs.size() == 2; }, 2s));
}

TEST(KeyedThrottler, ImmediateRunsAtOnceThenBlocksThePeriod) {
  KeyedThrottler throttler;
  int runs = 0;
  EXPECT_FALSE(throttler.call(FunctionTag::logs, [&] { ++runs; }, true, 100ms));
  // Checked without waiting, as an immediate task has to run inside the call itself.
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(throttler.call(FunctionTag::logs, [&] { ++runs; }, true, 100ms));
  ASSERT_TRUE(waitUntil([&] { return !throttler.isRunning(FunctionTag::logs); }, 2s));
  // The end of the period must not bring a second run.
  EXPECT_EQ(runs, 1);
}

TEST(KeyedThrottler, CancelMeansTheTaskNeverRuns) {
  KeyedThrottler throttler;
  int runs = 0;
  throttler.call(FunctionTag::renderPause, [&] { ++runs; }, false, 50ms);
  throttler.cancel(FunctionTag::renderPause);
  spinFor(150ms);
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(throttler.isRunning(FunctionTag::renderPause));
}

}  // namespace
