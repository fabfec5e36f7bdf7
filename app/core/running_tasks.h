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

  // Keeps an earlier start time; starts the listener, then the loops.
  QCoro::Task<> startRunningTasks();
  // Clears the start time, stops the listener of a connected core, then the loops.
  QCoro::Task<> stopRunningTasks();

  QCoro::Task<> updateRunTime();
  QCoro::Task<> updateTraffic();

  const std::optional<QDateTime>& startTime() const { return startTime_; }

 private:
  CoreClient& core_;
  ProviderContainer& container_;
  PeriodicTasks& periodic_;
  std::optional<QDateTime> startTime_;
};
