/*
 * Checks PeriodicTasks, which repeats coroutine tasks in a fast and a slow loop. The constructor
 * takes the fast period first; of the tasks passed in, the first belongs to the fast loop and the
 * second to the slow one. Starting runs them once right away, and later runs need the event loop,
 * which spinFor keeps turning.
 */
#include "base/periodic_tasks.h"

#include <gtest/gtest.h>

#include <QCoroTimer>

#include "test_support.h"

namespace {

TEST(PeriodicTasks, RunsBothListsAtOnceThenOnTheirPeriods) {
  PeriodicTasks loops(100ms, 200ms);
  int fast = 0, slow = 0;
  await(loops.startPeriodicTasks(QList<PeriodicTasks::Task>{[&]() -> QCoro::Task<void> {
                                                              ++fast;
                                                              co_return;
                                                            },
                                                            [&]() -> QCoro::Task<void> {
                                                              ++slow;
                                                              co_return;
                                                            }}));
  EXPECT_EQ(fast, 1);
  EXPECT_EQ(slow, 1);
  spinFor(450ms);
  // Ticks at 100, 200, 300 and 400 ms and the run at the start make 5 fast runs, and likewise 3
  // slow ones. Both bounds allow one fewer for late timers.
  EXPECT_GE(fast, 4);
  EXPECT_GE(slow, 2);
  EXPECT_LT(slow, fast);
}

TEST(PeriodicTasks, AHangingSlowTaskSkipsTicksInsteadOfQueueingThem) {
  // The slow loop gets the shorter period here, so that its ticks fall due while a run still
  // hangs.
  PeriodicTasks loops(1000ms, 50ms);
  int starts = 0;
  bool hang = false;
  await(
      loops.startPeriodicTasks(QList<PeriodicTasks::Task>{[]() -> QCoro::Task<void> { co_return; },
                                                          [&]() -> QCoro::Task<void> {
                                                            ++starts;
                                                            if (hang)
                                                              co_await QCoro::sleepFor(400ms);
                                                          }}));
  // Set after the start, so the first run ends at once and only those begun by ticks take 400 ms.
  hang = true;
  spinFor(600ms);
  // ticks every 50 ms, but each run takes 400 ms: at most two runs start in 600 ms
  EXPECT_GE(starts, 2);
  // One run from the start plus two from ticks, at about 50 and 450 ms.
  EXPECT_LE(starts, 3);
}

TEST(PeriodicTasks, StopEmptiesTheListsAndAStartWithoutAListDoesNothing) {
  PeriodicTasks loops(50ms, 50ms);
  int runs = 0;
  await(loops.startPeriodicTasks(QList<PeriodicTasks::Task>{[&]() -> QCoro::Task<void> {
    ++runs;
    co_return;
  }}));
  EXPECT_TRUE(loops.isFastActive());
  EXPECT_FALSE(loops.isSlowActive());  // one task: no slow list
  loops.stopPeriodicTasks();
  await(loops.startPeriodicTasks());
  spinFor(150ms);
  // Still the run of the first start: stopping dropped the list, so the second start had nothing
  // to run.
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(loops.isFastActive());
}

TEST(PeriodicTasks, RestartingWithoutAListLeavesRunningLoopsAlone) {
  PeriodicTasks loops(1000ms, 1000ms);
  int runs = 0;
  await(loops.startPeriodicTasks(QList<PeriodicTasks::Task>{[&]() -> QCoro::Task<void> {
    ++runs;
    co_return;
  }}));
  await(loops.startPeriodicTasks());
  // The period of 1000 ms keeps an ordinary tick out of the count, so a second run could only come
  // from the repeated start.
  EXPECT_EQ(runs, 1);
}

}  // namespace
