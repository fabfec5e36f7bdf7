#pragma once

#include <QJSEngine>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Interrupts the engine from its own thread when the script still runs after the time limit;
// stops watching when destroyed.
class ScriptWatchdog {
 public:
  ScriptWatchdog(QJSEngine& engine, std::chrono::milliseconds limit);
  ~ScriptWatchdog();

  ScriptWatchdog(const ScriptWatchdog&) = delete;
  ScriptWatchdog& operator=(const ScriptWatchdog&) = delete;

  bool fired() const { return fired_; }

 private:
  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::atomic<bool> fired_ = false;
  std::jthread thread_;
};
