#pragma once

#include <QObject>

// The window-extension service: carries the host's termination requests to the app. The app
// makes the one instance while it runs; the host's delegate finds it as the shared instance.
class WindowExtension : public QObject {
  Q_OBJECT

 public:
  explicit WindowExtension(QObject* parent = nullptr);

  // The instance made last, while it exists: null before the app runs and after it is gone.
  static WindowExtension* sharedInstance();

  // Hands one termination request to the app; returns once the app's handler has taken it,
  // without waiting for the exit it starts.
  void requestTermination() { emit terminationRequested(); }

 signals:
  void terminationRequested();
};
