#pragma once

#include <QMainWindow>
#include <functional>

// The main window: the app runs inside its one view and answers its close requests (hiding
// the window or ending the app); a close never quits the application by itself.
class MainAppWindow : public QMainWindow {
 public:
  static constexpr int kDefaultWidth = 750;
  static constexpr int kDefaultHeight = 600;

  // What runs the app in the window's view: the App library's main, or a test's own.
  using AppEntry = std::function<void(QWidget& view)>;

  explicit MainAppWindow(AppEntry entry = defaultEntry(), QWidget* parent = nullptr);

  static AppEntry defaultEntry();

 private:
  // The set-up once the window is made: the app's view keeps the window's own frame, and the
  // app's main runs in it.
  void awakeFromNib(const AppEntry& entry);
};
