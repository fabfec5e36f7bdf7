/*
 * Keeps one reusable timer and one task slot per tag. start() fills the slot and arms the timer; a
 * timeout only reports the tag, and the owner fetches the task with take().
 */
#include "base/private/keyed_timers.h"

KeyedTimers::KeyedTimers(QObject* owner, Timeout onTimeout)
    : owner_(owner), onTimeout_(std::move(onTimeout)) {}

KeyedTimers::Entry& KeyedTimers::entry(FunctionTag tag) {
  Entry& e = entries_[tag];
  if (!e.timer) {
    e.timer = new QTimer(owner_);
    e.timer->setSingleShot(true);
    e.timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(e.timer, &QTimer::timeout, owner_, [this, tag] { onTimeout_(tag); });
  }
  return e;
}

void KeyedTimers::start(FunctionTag tag, Task task, std::chrono::milliseconds delay) {
  Entry& e = entry(tag);
  e.task = std::move(task);
  // Starting a running timer restarts it, so the delay counts from the latest call.
  e.timer->start(delay);
}

void KeyedTimers::stop(FunctionTag tag) {
  const auto it = entries_.find(tag);
  if (it == entries_.end()) return;
  it->second.timer->stop();
  it->second.task = nullptr;
}

bool KeyedTimers::isActive(FunctionTag tag) const {
  const auto it = entries_.find(tag);
  return it != entries_.end() && it->second.timer->isActive();
}

KeyedTimers::Task KeyedTimers::take(FunctionTag tag) {
  const auto it = entries_.find(tag);
  // The slot is emptied before the caller runs the task, so a task that starts its own tag again
  // keeps the new one.
  return it == entries_.end() ? nullptr : std::exchange(it->second.task, nullptr);
}
