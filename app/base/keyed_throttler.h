#pragma once

#include <QObject>
#include <chrono>
#include <functional>
#include <set>

#include "base/function_tag.h"
#include "base/private/keyed_timers.h"

using namespace std::chrono_literals;

// Runs a task at most once per period under a tag and drops the calls in between. Not
// immediate: the task runs at the end of the period that the first accepted call opened.
class KeyedThrottler : public QObject {
  Q_OBJECT

 public:
  using Task = std::function<void()>;
  static constexpr std::chrono::milliseconds kDefaultPeriod = 600ms;

  explicit KeyedThrottler(QObject* parent = nullptr);

  // The process-wide throttler.
  static KeyedThrottler& instance();

  // True when the call was dropped because a period for the tag is running.
  bool call(FunctionTag tag, Task task, bool immediate = false,
            std::chrono::milliseconds period = kDefaultPeriod);
  // Ends the tag's running period; its task, not yet run, never runs.
  void cancel(FunctionTag tag);
  bool isRunning(FunctionTag tag) const;

 private:
  void fire(FunctionTag tag);

  KeyedTimers timers_;
  // Tags whose period runs: from the accepted call until its task has run.
  std::set<FunctionTag> running_;
};
