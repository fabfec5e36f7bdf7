#include "base/keyed_throttler.h"

#include <QCoreApplication>

KeyedThrottler::KeyedThrottler(QObject* parent)
    : QObject(parent), timers_(this, [this](FunctionTag tag) { fire(tag); }) {}

KeyedThrottler& KeyedThrottler::instance() {
  // Created on first use and kept for the life of the process.
  static KeyedThrottler* throttler = new KeyedThrottler(QCoreApplication::instance());
  return *throttler;
}

bool KeyedThrottler::call(FunctionTag tag, Task task, bool immediate,
                          std::chrono::milliseconds period) {
  if (!running_.insert(tag).second) return true;
  if (immediate) {
    timers_.start(tag, nullptr, period);
    task();
  } else {
    timers_.start(tag, std::move(task), period);
  }
  return false;
}

void KeyedThrottler::cancel(FunctionTag tag) {
  timers_.stop(tag);
  running_.erase(tag);
}

bool KeyedThrottler::isRunning(FunctionTag tag) const { return running_.contains(tag); }

void KeyedThrottler::fire(FunctionTag tag) {
  // The period ends only after the task has run: calls made by the task itself are dropped.
  if (Task task = timers_.take(tag)) task();
  running_.erase(tag);
}
