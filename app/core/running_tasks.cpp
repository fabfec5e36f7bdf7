/*
 * Keeps the run time and traffic figures current while the proxy is started. Starting records the
 * time, starts the core's listener and hands both update methods to the periodic loops; stopping
 * undoes this in the same order. The updates publish their results through providers in
 * container_, and the run time is derived from the shared startTime_.
 */
#include "core/running_tasks.h"

#include "base/periodic_tasks.h"
#include "core/core_client.h"
#include "model/runtime_providers.h"
#include "model/settings_providers.h"
#include "state/provider_container.h"

RunningTasks::RunningTasks(CoreClient& core, ProviderContainer& container, PeriodicTasks& periodic)
    : core_(core), container_(container), periodic_(periodic) {}

QCoro::Task<bool> RunningTasks::startRunningTasks() {
  if (!startTime_) startTime_ = QDateTime::currentDateTimeUtc();
  // An unanswered start only changes the result; the loops are started all the same.
  const bool answered = (co_await core_.startListener()).has_value();
  QList<PeriodicTasks::Task> tasks;
  tasks.append([this] { return updateRunTime(); });
  tasks.append([this] { return updateTraffic(); });
  co_await periodic_.startPeriodicTasks(std::move(tasks));
  co_return answered;
}

QCoro::Task<bool> RunningTasks::stopRunningTasks() {
  startTime_.reset();
  // A core that is gone has no listener left; asking it would hold the stop for the
  // connection wait.
  bool answered = true;
  if (core_.isCoreConnected()) answered = (co_await core_.stopListener()).has_value();
  periodic_.stopPeriodicTasks();
  co_return answered;
}

QCoro::Task<> RunningTasks::updateRunTime() {
  std::optional<qint64> runTime;
  // Without a start time an empty value is published, which clears the run time.
  if (startTime_) runTime = QDateTime::currentMSecsSinceEpoch() - startTime_->toMSecsSinceEpoch();
  container_.notifier(runTimeProvider).setState(runTime);
  co_return;
}

QCoro::Task<> RunningTasks::updateTraffic() {
  const bool onlyProxy = container_.read(appSettingProvider).onlyStatisticsProxy;
  // Both requests are started before either is awaited, so they overlap.
  auto sample = core_.getTraffic(onlyProxy);
  auto total = core_.getTotalTraffic(onlyProxy);
  const Traffic traffic = co_await std::move(sample);
  const Traffic totalTraffic = co_await std::move(total);
  const auto& history = container_.read(trafficsProvider);
  // A sample equal to the last is not added: A, A, B is kept as A, B.
  if (history.isEmpty() || !(history.last() == traffic))
    container_.notifier(trafficsProvider).setState(history.added(traffic));
  container_.notifier(totalTrafficProvider).setState(totalTraffic);
}
