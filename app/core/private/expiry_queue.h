#pragma once

#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <map>

// Ids that expire at their deadlines, earliest first, on one timer: thousands of requests in
// flight cost one timer, not one each (the event loop keeps its timers in a sorted list).
class ExpiryQueue {
 public:
  using Clock = std::chrono::steady_clock;

  // `expired` runs on the owner's thread for each id once its deadline passed, in deadline order.
  explicit ExpiryQueue(std::function<void(const QString& id)> expired);

  void add(std::chrono::milliseconds after, QString id);

 private:
  void expireDue();
  void schedule();

  std::function<void(const QString&)> expired_;
  std::multimap<Clock::time_point, QString> deadlines_;
  QTimer timer_;
};
