#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <optional>

class CoreClient;
class PeriodicTasks;
class ProviderContainer;

// What runs while the proxy is started: the start time, the core's listener and the two loops
// (run time every second, traffic every two).
class RunningTasks {
 public:
  RunningTasks(CoreClient& core, ProviderContainer& container, PeriodicTasks& periodic);

  // Keeps an earlier start time; starts the listener, then the loops. False when the core did
  // not answer the listener's start in time.
  QCoro::Task<bool> startRunningTasks();
  // Clears the start time, stops the listener of a connected core, then the loops. False when
  // the core did not answer the listener's stop in time.
  QCoro::Task<bool> stopRunningTasks();

  QCoro::Task<> updateRunTime();
  QCoro::Task<> updateTraffic();

  const std::optional<QDateTime>& startTime() const { return startTime_; }

 private:
  CoreClient& core_;
  ProviderContainer& container_;
  PeriodicTasks& periodic_;
  std::optional<QDateTime> startTime_;
};
