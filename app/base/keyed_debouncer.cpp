#include "base/keyed_debouncer.h"

#include <QCoreApplication>

KeyedDebouncer::KeyedDebouncer(QObject* parent)
    : QObject(parent), timers_(this, [this](FunctionTag tag) { fire(tag); }) {}

KeyedDebouncer& KeyedDebouncer::instance() {
  // Created on first use and kept for the life of the process.
  static KeyedDebouncer* debouncer = new KeyedDebouncer(QCoreApplication::instance());
  return *debouncer;
}

void KeyedDebouncer::call(FunctionTag tag, Task task, std::chrono::milliseconds delay) {
  timers_.start(tag, std::move(task), delay);
}

void KeyedDebouncer::cancel(FunctionTag tag) { timers_.stop(tag); }

bool KeyedDebouncer::isPending(FunctionTag tag) const { return timers_.isActive(tag); }

void KeyedDebouncer::fire(FunctionTag tag) {
  // The task is taken out before it runs, so the task may debounce itself again.
  if (Task task = timers_.take(tag)) task();
}
