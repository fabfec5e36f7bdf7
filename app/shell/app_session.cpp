#include "shell/app_session.h"

AppSession::AppSession(QObject* parent) : QObject(parent), exitSequence_(ExitSteps{}) {
  connect(&platformServices_.windowExtension(), &WindowExtension::terminationRequested,
          &exitSequence_, &ExitSequence::handleExit);
  connect(&signalWatcher_, &SignalWatcher::received, &exitSequence_,
          &ExitSequence::handleSignalExit);
}
