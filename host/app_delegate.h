#pragma once

#include <QObject>

// Answers the application's life-cycle questions: the last window closing does not quit; a
// termination request is cancelled and handed to the app, whose exit sequence ends the process;
// reopening the application while none of its windows is visible shows them all.
class AppDelegate : public QObject {
 public:
  // Takes over the running application's termination requests.
  explicit AppDelegate(QObject* parent = nullptr);

  static bool applicationShouldTerminateAfterLastWindowClosed() { return false; }

  // Hands the request to the app through the window-extension service; with no such service
  // there is no app to ask, so the event loop ends with exit code 0. Returns whether the
  // application may terminate now: never.
  bool applicationShouldTerminate();

  // The answer to the user reopening the running application: with no visible window, shows,
  // raises and activates each window in turn. Returns true.
  bool applicationShouldHandleReopen(bool hasVisibleWindows);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
