#pragma once

#include <QMainWindow>

// The main window: the app runs inside its one view. Closing it hides it; the application
// keeps running.
class MainAppWindow : public QMainWindow {
 public:
  static constexpr int kDefaultWidth = 750;
  static constexpr int kDefaultHeight = 600;

  explicit MainAppWindow(QWidget* parent = nullptr);

 private:
  // The set-up once the window is made: the app's view keeps the window's own frame, and the
  // app's main runs in it.
  void awakeFromNib();
};
