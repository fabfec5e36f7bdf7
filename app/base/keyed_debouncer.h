#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <map>

#include "base/function_tag.h"

using namespace std::chrono_literals;

// Runs a task once after a quiet period; every new call under the same tag restarts the
// period and replaces the task. Tags never cancel each other.
class KeyedDebouncer : public QObject {
  Q_OBJECT

 public:
  using Task = std::function<void()>;
  static constexpr std::chrono::milliseconds kDefaultDelay = 600ms;

  explicit KeyedDebouncer(QObject* parent = nullptr) : QObject(parent) {}

  // The process-wide debouncer.
  static KeyedDebouncer& instance();

  void call(FunctionTag tag, Task task, std::chrono::milliseconds delay = kDefaultDelay);
  void cancel(FunctionTag tag);
  bool isPending(FunctionTag tag) const;

 private:
  struct Entry {
    QTimer* timer = nullptr;
    Task task;
  };
  Entry& entry(FunctionTag tag);
  void fire(FunctionTag tag);

  std::map<FunctionTag, Entry> entries_;
};
