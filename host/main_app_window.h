#pragma once

#include <QMainWindow>

// The main window: it holds the UI engine's view, in which the app runs, serves the
// login-item channel and has the platform services registered with the engine. Closing it
// hides it; the application keeps running.
class MainAppWindow : public QMainWindow {
 public:
  static constexpr int kDefaultWidth = 750;
  static constexpr int kDefaultHeight = 600;

  explicit MainAppWindow(QWidget* parent = nullptr);

 private:
  // The set-up once the window is made: the engine's view, the login-item channel, then the
  // platform services, all before the event loop lets the app's main run.
  void awakeFromNib();
};
