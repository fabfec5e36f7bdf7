#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>

using namespace std::chrono_literals;

// The two loops that run while the proxy runs: the fast list every 1 s and the slow list every
// 2 s. Each loop is armed at most once, and a slow run never overlaps itself: a tick that finds
// the previous run still going is skipped, not queued.
class PeriodicTasks : public QObject {
  Q_OBJECT

 public:
  using Task = std::function<QCoro::Task<void>()>;

  explicit PeriodicTasks(std::chrono::milliseconds fastPeriod = 1s,
                         std::chrono::milliseconds slowPeriod = 2s, QObject* parent = nullptr);

  // With a list: the first task is the fast one, the rest are slow. Without: the stored lists
  // stay, and only loops whose timer is not active are armed again.
  QCoro::Task<void> startPeriodicTasks(std::optional<QList<Task>> tasks = std::nullopt);
  QCoro::Task<void> runSlowPeriodicTasks();
  void stopPeriodicTasks();

  bool isFastActive() const { return fastTimer_.isActive(); }
  bool isSlowActive() const { return slowTimer_.isActive(); }

 private:
  void runFastTick();

  QList<Task> fast_;
  QList<Task> slow_;
  QTimer fastTimer_;
  QTimer slowTimer_;
  bool starting_ = false;
  bool slowRunning_ = false;
  quint64 generation_ = 0;
};
