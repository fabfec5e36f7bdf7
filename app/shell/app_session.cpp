#include "shell/app_session.h"

AppSession::AppSession(BinaryMessenger& messenger, QObject* parent)
    : QObject(parent),
      exitSequence_(ExitSteps{}),
      windowExt_(messenger),
      terminationListening_(windowExt_.addListener([this] { exitSequence_.handleExit(); })) {
  connect(&signalWatcher_, &SignalWatcher::received, this,
          [this](int signalNumber) { exitSequence_.handleSignalExit(signalNumber); });
}
