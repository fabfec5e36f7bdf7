#pragma once

#include <QObject>

#include "model/state/subscription.h"
#include "platform/binary_messenger.h"
#include "startup/exit_sequence.h"
#include "startup/window_ext.h"

// What the app keeps for its run: the exit sequence and the window-extension channel whose
// "shouldTerminate" leads to it.
class AppSession : public QObject {
 public:
  explicit AppSession(BinaryMessenger& messenger, QObject* parent = nullptr);

  ExitSequence& exitSequence() { return exitSequence_; }

 private:
  ExitSequence exitSequence_;
  WindowExt windowExt_;
  Subscription terminationListening_;
};
