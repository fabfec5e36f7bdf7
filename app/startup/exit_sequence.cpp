/*
 * Runs the exit action for the first request and ignores later ones.
 */
#include "startup/exit_sequence.h"

#include <QCoreApplication>

#include "startup/log/app_logger.h"

ExitSequence::ExitSequence(ExitApp exitApp) : exitApp_(std::move(exitApp)) {}

void ExitSequence::handleExit() {
  if (exiting_) return;
  // Set before the call, so a request made inside exitApp_ is ignored too.
  exiting_ = true;
  appLog(QStringLiteral("exit"));
  exitApp_();
}

void ExitSequence::endEventLoop() { QCoreApplication::exit(0); }
