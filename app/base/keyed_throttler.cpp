#include "base/keyed_throttler.h"

#include <QCoreApplication>

KeyedThrottler& KeyedThrottler::instance() {
  // Created on first use and kept for the life of the process.
  static KeyedThrottler* throttler = new KeyedThrottler(QCoreApplication::instance());
  return *throttler;
}

KeyedThrottler::Entry& KeyedThrottler::entry(FunctionTag tag) {
  Entry& e = entries_[tag];
  if (!e.timer) {
    e.timer = new QTimer(this);
    e.timer->setSingleShot(true);
    e.timer->setTimerType(Qt::PreciseTimer);
    connect(e.timer, &QTimer::timeout, this, [this, tag] { fire(tag); });
  }
  return e;
}

bool KeyedThrottler::call(FunctionTag tag, Task task, bool immediate,
                          std::chrono::milliseconds period) {
  Entry& e = entry(tag);
  if (e.active) return true;
  e.active = true;
  if (immediate) {
    e.task = nullptr;
    e.timer->start(period);
    task();
  } else {
    e.task = std::move(task);
    e.timer->start(period);
  }
  return false;
}

void KeyedThrottler::cancel(FunctionTag tag) {
  const auto it = entries_.find(tag);
  if (it == entries_.end()) return;
  it->second.timer->stop();
  it->second.task = nullptr;
  it->second.active = false;
}

bool KeyedThrottler::isRunning(FunctionTag tag) const {
  const auto it = entries_.find(tag);
  return it != entries_.end() && it->second.active;
}

void KeyedThrottler::fire(FunctionTag tag) {
  Entry& e = entries_[tag];
  // The period ends only after the task has run: calls made by the task itself are dropped.
  if (Task task = std::exchange(e.task, nullptr)) task();
  entries_[tag].active = false;
}
