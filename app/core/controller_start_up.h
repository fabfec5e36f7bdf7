#pragma once

#include <QCoroTask>
#include <QString>
#include <functional>

class AppController;
class AppShell;
class CoreClient;
class CoreLifecycle;
class PreferencesStore;
class ProviderContainer;

// What the app does once its first frame is drawn (cached account data, housekeeping, window,
// core connection, then the start-up action), and the developer options' maintenance actions.
class ControllerStartUp {
 public:
  // The shell's side of the start-up; an empty hook is skipped.
  struct Hooks {
    // Routes the framework's own error reports into the app log.
    std::function<void()> installFrameworkErrorHook;
    std::function<QCoro::Task<>()> restoreAccountData;  // cached user, plan and currency
    std::function<void()> refreshAccountData;           // started, not awaited
    std::function<void()> removeDuplicateSubscriptions;
    std::function<void()> updateTray;
    std::function<QCoro::Task<>()> syncLaunchAtStartup;
    std::function<void(bool visible)> setWindowVisible;
    std::function<void()> scheduleUpdateCheck;  // after the next frame
    std::function<void()> runExitSequence;
    // Removes every secret the app keeps in the secure store.
    std::function<QCoro::Task<>()> clearSecrets;
    // Closes the app database so that its file can be deleted.
    std::function<QCoro::Task<>()> closeDatabase;
  };

  struct Services {
    AppController& controller;
    CoreLifecycle& lifecycle;
    CoreClient& core;
    ProviderContainer& container;
    PreferencesStore& preferences;
    AppShell& shell;
    QString supportPath;
    Hooks hooks;
  };

  explicit ControllerStartUp(Services services);

  QCoro::Task<> initAppController();
  QCoro::Task<> runStartUpAction();
  QCoro::Task<> checkPreferenceStore();

  // Asks the core to delete every orphaned profile, provider and script file; throws the core's
  // text when it refuses one.
  QCoro::Task<> cleanOrphanFiles();
  QCoro::Task<> clearDataAction();
  QCoro::Task<> resetAppData();
  QCoro::Task<> crashCoreAction();

 private:
  Services services_;
};
