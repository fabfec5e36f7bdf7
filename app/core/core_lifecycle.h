#pragma once

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <functional>

#include "model/result.h"

class CoreAuthorizer;
class CoreClient;
class CoreRuntime;
class CoreUserInterface;
class GeodataSeeder;
class ProviderContainer;

// Starts, initialises, restarts and stops the core process and pushes changed run-time
// parameters to it. The app controller calls these operations.
class CoreLifecycle {
 public:
  static constexpr std::chrono::milliseconds kMinimumConnectTime{300};

  CoreLifecycle(ProviderContainer& container, CoreClient& client, CoreRuntime& runtime,
                const CoreAuthorizer& authorizer, const GeodataSeeder& seeder,
                QString homeDirectory, CoreUserInterface& ui,
                QString executablePath = coreExecutablePath());
  ~CoreLifecycle();
  CoreLifecycle(const CoreLifecycle&) = delete;
  CoreLifecycle& operator=(const CoreLifecycle&) = delete;

  // "pelwickCore" beside the app's executable, unless the build setting QUORVANE_CORE_PATH names
  // another executable.
  static QString coreExecutablePath();

  // Starts the core and waits for its connection, taking at least kMinimumConnectTime; the
  // status ends connected, or disconnected with the failure shown.
  QCoro::Task<> connectCore();
  // Refreshes the groups of an initialised core, otherwise seeds the geodata and initialises it,
  // holding coreStartingProvider meanwhile. A core that does not answer is ended. Empty on
  // success, else the failure, which has been shown.
  QCoro::Task<QString> initCore();
  QCoro::Task<QString> initCoreWithHome(int version);
  // A core that did not answer a step within its bound: disconnected, the user told, and its
  // process ended as the exit ends it.
  QCoro::Task<> endUnansweringCore(QString step);
  // Runs after every restart; fromStatus tells a restart asked for by the status operation.
  using RestartFollowUp = std::function<QCoro::Task<>(bool fromStatus)>;
  void setRestartFollowUp(RestartFollowUp followUp);

  // Marks the core disconnected, stops it waiting for its connection to close, connects and
  // initialises it again, then runs the follow-up.
  QCoro::Task<> restartCore(bool fromStatus = false);

  // Grants the TUN rights when TUN is asked for and not yet on. A success carries the TUN state
  // to use; an error with an empty message means the core was restarted with new rights and the
  // asking step is to be abandoned. Where the rights cannot be granted at all, TUN is refused
  // (refuseUnavailableTun) and the step goes on without it.
  QCoro::Task<Result<bool>> checkTunPermission(bool requested);
  // TUN switched on where this system cannot grant the core its rights: the setting goes back
  // to off (and is saved with the settings) and the user is told once. True when refused.
  bool refuseUnavailableTun();

  // Schedules pushParameters through the keyed debouncer (600 ms).
  void updateConfigDebounced();
  // Sends updateParamsProvider's parameters with the real TUN state; a failure is logged and
  // shown. Empty on success.
  QCoro::Task<QString> pushParameters();

  const QString& executablePath() const { return executablePath_; }

 private:
  ProviderContainer& container_;
  CoreClient& client_;
  CoreRuntime& runtime_;
  const CoreAuthorizer& authorizer_;
  const GeodataSeeder& seeder_;
  QString home_;
  CoreUserInterface& ui_;
  QString executablePath_;
  RestartFollowUp restartFollowUp_;
};
