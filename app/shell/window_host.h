#pragma once

#include <QCoroTask>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <functional>

class ExitSequence;
class ProviderContainer;
class QWidget;
class RenderPauseController;

// The main window's life: its close requests (exit, or hide while "Minimize on exit" is on),
// focus, minimise and restore with the render pause, the size stored once a resize has settled,
// and pointer movement resuming a paused rendering. It also shows and hides the window for the
// tray, the start-up and a second launch.
class WindowHost : public QObject {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kResizeSettled{300};
  static constexpr std::chrono::milliseconds kHoverResumeInterval{200};

  struct Services {
    ProviderContainer& container;
    RenderPauseController& renderPause;
    ExitSequence& exitSequence;
    // Saves the current settings now; true when they were stored.
    std::function<QCoro::Task<bool>()> saveConfig;
    // Saves the settings a quiet while after the last request.
    std::function<void()> savePreferences;
    // Rebuilds the tray menu from the current state.
    std::function<void()> updateTray;
    // Whether the tray icon is shown in a tray of the desktop, to bring a hidden window back from.
    std::function<bool()> trayAvailable;
  };

  WindowHost(QWidget& window, Services services, QObject* parent = nullptr);
  ~WindowHost() override;

  // Shown, raised and activated, rendering at once.
  void showMainWindow();
  // Hidden, the rendering paused a while later.
  void hideMainWindow();
  // The answer to a close request: nothing while a page blocks going back; the exit sequence
  // with "Minimize on exit" off; otherwise the settings saved, then the window hidden (or
  // minimised where no tray could bring it back).
  QCoro::Task<> handleWindowClose();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void handleStateChange(Qt::WindowStates previous);
  void handleMinimize();
  void storeSize();
  void resumeOnHover();
  void afterNextFrame(std::function<void()> step);

  QWidget& window_;
  Services services_;
  QTimer resizeSettled_;
  QElapsedTimer sinceHoverResume_;
  QPointer<QObject> watchedHandle_;
};
