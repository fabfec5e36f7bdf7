#pragma once

#include "model/state/notifier.h"
#include "startup/log/capped_list.h"
#include "startup/log/log.h"

// The in-app log list: at most 1000 entries, oldest dropped.
class LogsNotifier : public Notifier<CappedList<Log>> {
 public:
  // Masks the payload and publishes a new list with the entry added.
  void addLog(const Log& log);

 protected:
  CappedList<Log> build() override { return CappedList<Log>(1000); }
};
