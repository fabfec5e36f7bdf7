#pragma once

#include <QObject>

#include "platform/login_item.h"
#include "platform/signal_watcher.h"
#include "shell/exit_sequence.h"
#include "shell/platform_services.h"

// What the app keeps for its run: the login item, the platform services, and the exit sequence
// with what leads to it, the host's termination requests through the window extension and
// SIGTERM or SIGINT. The exit steps join as their services are built.
class AppSession : public QObject {
 public:
  explicit AppSession(QObject* parent = nullptr);

  LoginItemService& loginItem() { return loginItem_; }
  PlatformServices& platformServices() { return platformServices_; }
  ExitSequence& exitSequence() { return exitSequence_; }
  // Whether the app is on its way out, a signal that came but was not yet handed on counted.
  bool isEnding();

 private:
  LoginItem loginItem_;
  PlatformServices platformServices_;
  ExitSequence exitSequence_;
  SignalWatcher signalWatcher_;
};
