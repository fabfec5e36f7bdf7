/*
 * Keeps ids sorted by deadline and one timer set to the earliest. add() restarts it when a new id
 * comes first; expireDue() reports what is due and schedules the rest. Ids cannot be withdrawn, so
 * the callback must cope with those no longer of interest.
 */
#include "core/private/expiry_queue.h"

#include <algorithm>

ExpiryQueue::ExpiryQueue(std::function<void(const QString& id)> expired)
    : expired_(std::move(expired)) {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] { expireDue(); });
}

void ExpiryQueue::add(std::chrono::milliseconds after, QString id) {
  const Clock::time_point deadline = Clock::now() + after;
  const bool earliest = deadlines_.empty() || deadline < deadlines_.begin()->first;
  deadlines_.emplace(deadline, std::move(id));
  if (earliest) schedule();
}

void ExpiryQueue::expireDue() {
  // Taken out before the call: what it resumes may add ids.
  while (!deadlines_.empty() && deadlines_.begin()->first <= Clock::now()) {
    const QString id = std::move(deadlines_.begin()->second);
    deadlines_.erase(deadlines_.begin());
    expired_(id);
  }
  schedule();
}

void ExpiryQueue::schedule() {
  if (deadlines_.empty()) return timer_.stop();
  // Rounded up, as 1.2 ms cut to 1 would wake the timer before the deadline; an overdue deadline
  // gives a negative wait, raised to 0.
  const auto wait =
      std::chrono::ceil<std::chrono::milliseconds>(deadlines_.begin()->first - Clock::now());
  timer_.start(std::max(wait, std::chrono::milliseconds(0)));
}
