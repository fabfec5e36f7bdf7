// A small app for the exit-sequence test: it waits for SIGTERM, then runs the real exit
// sequence whose core step never finishes, so only the watchdog can end it.
#include <QCoreApplication>
#include <QCoroTimer>
#include <cstdio>

#include "platform/signal_watcher.h"
#include "shell/exit_sequence.h"

namespace {

QCoro::Task<void> step(const char* name, bool hang = false) {
  std::printf("step %s\n", name);
  std::fflush(stdout);
  if (hang) co_await QCoro::sleepFor(60s);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ExitSequence exit(ExitSteps{[] { return step("proxy"); }, [] { return step("dns"); },
                              [] { return step("tray"); }, [] { std::printf("step events\n"); },
                              [] { return step("core", true); },
                              [] { std::printf("step kill\n"); }});
  exit.setAttached(true);
  SignalWatcher signalWatcher;
  QObject::connect(&signalWatcher, &SignalWatcher::received, &app,
                   [&](int number) { exit.handleSignalExit(number); });
  std::printf("ready\n");
  std::fflush(stdout);
  return QCoreApplication::exec();
}
