#pragma once

#include <QCoroTask>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

using namespace std::chrono_literals;

// What the exit sequence undoes and stops, in the order the steps start. A step that is absent
// (its service does not exist here) is skipped.
struct ExitSteps {
  std::function<QCoro::Task<void>()> clearSystemProxy;
  std::function<QCoro::Task<void>()> restoreSystemDns;
  std::function<QCoro::Task<void>()> removeTray;
  std::function<void()> closeCoreEventStream;
  std::function<QCoro::Task<void>()> shutdownCore;
  // Run by the watchdog before it ends the process, so that no core outlives the app.
  std::function<void()> killCore;
};

// The one way out of the app: undo the system changes, remove the tray, stop the core and end
// with exit code 0. Only the first request acts; a watchdog ends the process 3 s after it in
// any case. The system proxy's undo starts before anything is awaited: at a log-out the session
// bus that carries it ends with the app.
class ExitSequence : public QObject {
  Q_OBJECT

 public:
  using ExitApp = std::function<void()>;
  static constexpr std::chrono::milliseconds kWatchdog = 3s;

  explicit ExitSequence(ExitSteps steps, ExitApp exitApp = defaultExitApp,
                        ExitApp forceExit = defaultForceExit,
                        std::chrono::milliseconds watchdog = kWatchdog, QObject* parent = nullptr);

  bool isExiting() const { return exiting_; }
  // True from the first exit request or signal on, also on the signal's path before start-up
  // finished: what ends now (the core) is expected to.
  bool isEnding() const { return exiting_ || signalled_; }
  // The steps of the services built after the sequence (start-up makes it first).
  void setSteps(ExitSteps steps) { steps_ = std::move(steps); }
  // Set once the app controller's start-up has finished.
  void setAttached(bool attached) { attached_ = attached; }

  QCoro::Task<void> handleExit();
  // SIGINT and SIGTERM: the full sequence once attached, else only the system and core clean-up.
  QCoro::Task<void> handleSignalExit(int signalNumber);

  // Ends the event loop with code 0.
  static void defaultExitApp();
  // Ends the process at once with code 0, whatever is still running.
  static void defaultForceExit();

 private:
  QCoro::Task<void> undoSystemChanges(bool withTray);
  QCoro::Task<void> stopCore();

  ExitSteps steps_;
  ExitApp exitApp_;
  ExitApp forceExit_;
  QTimer watchdog_;
  bool exiting_ = false;
  bool signalled_ = false;
  bool attached_ = false;
};
