/*
 * Takes the app down in a fixed order: system changes are undone, the core is stopped, then
 * exitApp_ runs, even after a step threw a standard exception. handleExit serves ordinary requests
 * and handleSignalExit signals, which it passes to handleExit once attached_ is set. Steps that
 * were not provided are skipped.
 */
#include "shell/exit_sequence.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <utility>
#include <vector>

#include "base/app_logger.h"

ExitSequence::ExitSequence(ExitSteps steps, ExitApp exitApp, ExitApp forceExit,
                           std::chrono::milliseconds watchdog, QObject* parent)
    : QObject(parent),
      steps_(std::move(steps)),
      exitApp_(std::move(exitApp)),
      forceExit_(std::move(forceExit)) {
  watchdog_.setSingleShot(true);
  watchdog_.setTimerType(Qt::PreciseTimer);
  watchdog_.setInterval(watchdog);
  connect(&watchdog_, &QTimer::timeout, this, [this] {
    // The core is killed first, because forceExit_ may not return.
    if (steps_.killCore) steps_.killCore();
    forceExit_();
  });
}

void ExitSequence::defaultExitApp() { QCoreApplication::exit(0); }

void ExitSequence::defaultForceExit() {
  // _Exit does not flush the standard streams, so buffered output would be lost.
  std::fflush(stdout);
  std::_Exit(0);
}

QCoro::Task<void> ExitSequence::undoSystemChanges(bool withTray) {
  // A task starts running when it is created, so these overlap: steps of 1 s and 3 s take about 3
  // s together.
  std::vector<QCoro::Task<void>> running;
  if (steps_.clearSystemProxy) running.push_back(steps_.clearSystemProxy());
  if (steps_.restoreSystemDns) running.push_back(steps_.restoreSystemDns());
  if (withTray && steps_.removeTray) running.push_back(steps_.removeTray());
  for (auto& task : running) co_await task;
}

QCoro::Task<void> ExitSequence::stopCore() {
  if (steps_.closeCoreEventStream) steps_.closeCoreEventStream();
  if (steps_.shutdownCore) co_await steps_.shutdownCore();
}

QCoro::Task<void> ExitSequence::handleExit() {
  if (exiting_) co_return;
  // Set before the first await, so a request that arrives during the clean-up returns at once.
  exiting_ = true;
  watchdog_.start();
  try {
    co_await undoSystemChanges(true);
    co_await stopCore();
    appLog(QStringLiteral("exit"));
  } catch (const std::exception& error) {
    appLog(QStringLiteral("exit error: ") + QString::fromUtf8(error.what()), LogLevel::warning);
  }
  exitApp_();
}

QCoro::Task<void> ExitSequence::handleSignalExit(int signalNumber) {
  appLog(signalNumber == SIGINT ? QStringLiteral("received SIGINT, cleaning up...")
                                : QStringLiteral("received SIGTERM, cleaning up..."));
  // A repeated signal is logged but starts nothing. The signal has its own flag because handleExit
  // would return immediately if exiting_ were set here.
  if (exiting_ || std::exchange(signalled_, true)) co_return;
  if (attached_) {
    co_await handleExit();
    co_return;
  }
  try {
    co_await undoSystemChanges(false);
    co_await stopCore();
  } catch (const std::exception& error) {
    appLog(QStringLiteral("shutdown cleanup error: ") + QString::fromUtf8(error.what()));
  }
  exitApp_();
}
