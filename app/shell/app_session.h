#pragma once

#include <QObject>

#include "state/subscription.h"
#include "platform/binary_messenger.h"
#include "platform/signal_watcher.h"
#include "shell/exit_sequence.h"
#include "shell/window_ext.h"

// What the app keeps for its run: the exit sequence and what leads to it, the host's
// "shouldTerminate" on the window-extension channel and SIGTERM or SIGINT. The exit steps join
// as their services are built.
class AppSession : public QObject {
 public:
  explicit AppSession(BinaryMessenger& messenger, QObject* parent = nullptr);

  ExitSequence& exitSequence() { return exitSequence_; }

 private:
  ExitSequence exitSequence_;
  WindowExt windowExt_;
  Subscription terminationListening_;
  SignalWatcher signalWatcher_;
};
