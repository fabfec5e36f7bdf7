#include "shell/exit_sequence.h"

#include <gtest/gtest.h>

#include <QCoroTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <csignal>

#include "test_support.h"

namespace {

struct Recorder {
  QStringList started;  // as each step is called
  QStringList steps;    // as each step ends
  int exits = 0;
  int forced = 0;
  bool hangCore = false;

  ExitSteps exitSteps() {
    return ExitSteps{[this]() -> QCoro::Task<void> {
                       started << "proxy";
                       co_await QCoro::sleepFor(10ms);
                       steps << "proxy";
                     },
                     [this]() -> QCoro::Task<void> {
                       started << "dns";
                       co_await QCoro::sleepFor(20ms);
                       steps << "dns";
                     },
                     [this]() -> QCoro::Task<void> {
                       started << "tray";
                       steps << "tray";
                       co_return;
                     },
                     [this] { steps << "events"; },
                     [this]() -> QCoro::Task<void> {
                       steps << "core";
                       if (hangCore) co_await QCoro::sleepFor(10s);
                     },
                     [this] { steps << "kill"; }};
  }
};

TEST(ExitSequence, RunsOnceInOrderAndExits) {
  Recorder recorder;
  ExitSequence exit(
      recorder.exitSteps(), [&] { ++recorder.exits; }, [&] { ++recorder.forced; });
  auto first = exit.handleExit();
  auto second = exit.handleExit();  // a second request while the first runs returns at once
  ASSERT_TRUE(waitUntil([&] { return recorder.exits > 0; }));
  spinFor(50ms);
  EXPECT_EQ(recorder.exits, 1);
  EXPECT_EQ(recorder.forced, 0);
  ASSERT_EQ(recorder.steps.size(), 5);
  // The three undo steps run together; the core stops only after all of them.
  EXPECT_EQ(recorder.steps.mid(3), (QStringList{"events", "core"}));
  EXPECT_TRUE(recorder.steps.mid(0, 3).contains("dns"));
}

// At a log-out the session bus that carries the system proxy's undo ends with the app: the undo
// starts before the sequence awaits anything, on every way in.
TEST(ExitSequence, TheSystemProxyUndoStartsBeforeAnythingIsAwaited) {
  for (const bool attached : {true, false}) {
    for (const bool bySignal : {true, false}) {
      if (!bySignal && !attached) continue;
      SCOPED_TRACE(testing::Message() << "attached " << attached << ", signal " << bySignal);
      Recorder recorder;
      ExitSequence exit(
          recorder.exitSteps(), [&] { ++recorder.exits; }, [&] { ++recorder.forced; });
      exit.setAttached(attached);
      auto running = bySignal ? exit.handleSignalExit(SIGTERM) : exit.handleExit();
      // The call is suspended at its first wait: by then only the proxy's undo may have begun
      // waiting, with the others started after it.
      ASSERT_FALSE(recorder.started.isEmpty());
      EXPECT_EQ(recorder.started.first(), "proxy");
      ASSERT_TRUE(waitUntil([&] { return recorder.exits > 0; }));
    }
  }
}

TEST(ExitSequence, TheWatchdogEndsAHangingExit) {
  Recorder recorder;
  recorder.hangCore = true;
  ExitSequence exit(
      recorder.exitSteps(), [&] { ++recorder.exits; }, [&] { ++recorder.forced; }, 200ms);
  auto running = exit.handleExit();
  ASSERT_TRUE(waitUntil([&] { return recorder.forced > 0; }, 3s));
  EXPECT_EQ(recorder.exits, 0);
  // No core outlives the forced end.
  EXPECT_EQ(recorder.steps.last(), "kill");
}

TEST(ExitSequence, ASignalBeforeStartUpFinishedSkipsTheTray) {
  Recorder recorder;
  ExitSequence exit(
      recorder.exitSteps(), [&] { ++recorder.exits; }, [&] { ++recorder.forced; });
  auto running = exit.handleSignalExit(SIGTERM);
  ASSERT_TRUE(waitUntil([&] { return recorder.exits > 0; }));
  EXPECT_FALSE(recorder.steps.contains("tray"));
  EXPECT_TRUE(recorder.steps.contains("core"));
  EXPECT_FALSE(exit.isExiting());
}

TEST(ExitSequence, SigtermToARunningAppRunsTheSequenceOnceAndExitsZero) {
  QProcess probe;
  probe.setProcessChannelMode(QProcess::MergedChannels);
  probe.start(QStringLiteral(QUORVANE_EXIT_PROBE), {});
  ASSERT_TRUE(probe.waitForStarted());
  ASSERT_TRUE(waitUntil([&] { return probe.readAllStandardOutput().contains("ready"); }, 10s));
  QElapsedTimer clock;
  clock.start();
  ::kill(pid_t(probe.processId()), SIGTERM);
  ::kill(pid_t(probe.processId()), SIGTERM);
  ASSERT_TRUE(probe.waitForFinished(10000));
  const QString output = QString::fromUtf8(probe.readAll());
  EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(probe.exitCode(), 0);
  EXPECT_EQ(output.count(QStringLiteral("step core")), 1) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("received SIGTERM, cleaning up...")));
  EXPECT_GE(clock.elapsed(), 2500);  // the core step hangs: the watchdog ends it after 3 s
}

}  // namespace
