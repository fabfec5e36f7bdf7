#pragma once

#include <QObject>
#include <chrono>
#include <functional>

#include "base/function_tag.h"
#include "base/private/keyed_timers.h"

using namespace std::chrono_literals;

// Runs a task once after a quiet period; every new call under the same tag restarts the
// period and replaces the task. Tags never cancel each other.
class KeyedDebouncer : public QObject {
  Q_OBJECT

 public:
  using Task = std::function<void()>;
  static constexpr std::chrono::milliseconds kDefaultDelay = 600ms;

  explicit KeyedDebouncer(QObject* parent = nullptr);

  // The process-wide debouncer.
  static KeyedDebouncer& instance();

  void call(FunctionTag tag, Task task, std::chrono::milliseconds delay = kDefaultDelay);
  void cancel(FunctionTag tag);
  bool isPending(FunctionTag tag) const;

 private:
  void fire(FunctionTag tag);

  KeyedTimers timers_;
};
