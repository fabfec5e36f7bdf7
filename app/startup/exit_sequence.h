#pragma once

#include <functional>

// The app's one way out: every request to quit (the host's termination request, later the
// tray, the window and the signals) calls handleExit, which acts on its first call only.
class ExitSequence {
 public:
  using ExitApp = std::function<void()>;

  explicit ExitSequence(ExitApp exitApp = &endEventLoop);

  bool isExiting() const { return exiting_; }

  void handleExit();

  // Ends the app's event loop with exit code 0.
  static void endEventLoop();

 private:
  ExitApp exitApp_;
  bool exiting_ = false;
};
