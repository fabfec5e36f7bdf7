#include "base/keyed_debouncer.h"

#include <QCoreApplication>

KeyedDebouncer& KeyedDebouncer::instance() {
  // Created on first use and kept for the life of the process.
  static KeyedDebouncer* debouncer = new KeyedDebouncer(QCoreApplication::instance());
  return *debouncer;
}

KeyedDebouncer::Entry& KeyedDebouncer::entry(FunctionTag tag) {
  Entry& e = entries_[tag];
  if (!e.timer) {
    e.timer = new QTimer(this);
    e.timer->setSingleShot(true);
    e.timer->setTimerType(Qt::PreciseTimer);
    connect(e.timer, &QTimer::timeout, this, [this, tag] { fire(tag); });
  }
  return e;
}

void KeyedDebouncer::call(FunctionTag tag, Task task, std::chrono::milliseconds delay) {
  Entry& e = entry(tag);
  e.task = std::move(task);
  e.timer->start(delay);
}

void KeyedDebouncer::cancel(FunctionTag tag) {
  const auto it = entries_.find(tag);
  if (it == entries_.end()) return;
  it->second.timer->stop();
  it->second.task = nullptr;
}

bool KeyedDebouncer::isPending(FunctionTag tag) const {
  const auto it = entries_.find(tag);
  return it != entries_.end() && it->second.timer->isActive();
}

void KeyedDebouncer::fire(FunctionTag tag) {
  // The entry is cleared before the task runs, so the task may debounce itself again.
  Task task = std::exchange(entries_[tag].task, nullptr);
  if (task) task();
}
