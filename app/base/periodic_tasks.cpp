#include "base/periodic_tasks.h"

#include <exception>

#include "base/app_logger.h"

namespace {

// A timer tick has no caller to hand an error to: it is logged and the loop goes on.
QCoro::Task<void> runReporting(PeriodicTasks::Task task) {
  try {
    co_await task();
  } catch (const std::exception& error) {
    appLog(QStringLiteral("periodic task failed: ") + QString::fromUtf8(error.what()),
           LogLevel::warning);
  }
}

// Clears a busy flag on every way out of a run, errors included.
struct FlagClearer {
  bool& flag;
  ~FlagClearer() { flag = false; }
};

}  // namespace

PeriodicTasks::PeriodicTasks(std::chrono::milliseconds fastPeriod,
                             std::chrono::milliseconds slowPeriod, QObject* parent)
    : QObject(parent) {
  fastTimer_.setInterval(fastPeriod);
  slowTimer_.setInterval(slowPeriod);
  connect(&fastTimer_, &QTimer::timeout, this, &PeriodicTasks::runFastTick);
  connect(&slowTimer_, &QTimer::timeout, this,
          [this] { runReporting([this] { return runSlowPeriodicTasks(); }); });
}

QCoro::Task<void> PeriodicTasks::startPeriodicTasks(std::optional<QList<Task>> tasks) {
  if (starting_) co_return;
  starting_ = true;
  const FlagClearer clear{starting_};

  if (tasks) {
    fast_ = tasks->mid(0, 1);
    slow_ = tasks->mid(1);
  }
  if (fast_.isEmpty() && slow_.isEmpty()) co_return;
  const quint64 generation = generation_;

  if (!fastTimer_.isActive() && !fast_.isEmpty()) {
    const QList<Task> first = fast_;
    for (const Task& task : first) co_await task();
    if (generation != generation_) co_return;  // stopped meanwhile
    fastTimer_.start();
  }
  if (!slowTimer_.isActive() && !slow_.isEmpty()) {
    co_await runSlowPeriodicTasks();
    if (generation != generation_) co_return;
    slowTimer_.start();
  }
}

QCoro::Task<void> PeriodicTasks::runSlowPeriodicTasks() {
  if (slowRunning_) co_return;
  slowRunning_ = true;
  const FlagClearer clear{slowRunning_};
  const QList<Task> tasks = slow_;
  for (const Task& task : tasks) co_await task();
}

void PeriodicTasks::runFastTick() {
  // Fast tasks are started, not awaited: a slow one may overlap itself.
  for (const Task& task : QList<Task>(fast_)) runReporting(task);
}

void PeriodicTasks::stopPeriodicTasks() {
  ++generation_;
  fastTimer_.stop();
  slowTimer_.stop();
  starting_ = false;
  slowRunning_ = false;
  fast_.clear();
  slow_.clear();
}
