#include "shell/app_session.h"

AppSession::AppSession(QObject* parent) : QObject(parent), exitSequence_(ExitSteps{}) {
  connect(&platformServices_.windowExtension(), &WindowExtension::terminationRequested,
          &exitSequence_, &ExitSequence::handleExit);
  connect(&signalWatcher_, &SignalWatcher::received, &exitSequence_,
          &ExitSequence::handleSignalExit);
}

bool AppSession::isEnding() {
  // A signal to the whole process group ends the core too; its end may be read first.
  signalWatcher_.deliverPending();
  return exitSequence_.isEnding();
}
