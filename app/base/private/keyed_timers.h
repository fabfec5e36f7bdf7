#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <map>

#include "base/function_tag.h"

// One single-shot timer and one task per tag, made on first use and kept. The owner decides
// what a timeout does with the task.
class KeyedTimers {
 public:
  using Task = std::function<void()>;
  using Timeout = std::function<void(FunctionTag)>;

  // Timers are children of `owner`; `onTimeout` runs when a tag's timer ends.
  KeyedTimers(QObject* owner, Timeout onTimeout);

  // Sets the tag's task (none with nullptr) and starts its timer again.
  void start(FunctionTag tag, Task task, std::chrono::milliseconds delay);
  // Stops the tag's timer and drops its task.
  void stop(FunctionTag tag);
  bool isActive(FunctionTag tag) const;
  // Takes the tag's task out, leaving none.
  Task take(FunctionTag tag);

 private:
  struct Entry {
    QTimer* timer = nullptr;
    Task task;
  };
  Entry& entry(FunctionTag tag);

  QObject* owner_;
  Timeout onTimeout_;
  std::map<FunctionTag, Entry> entries_;
};
