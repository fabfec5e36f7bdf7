#pragma once

#include "state/notifier.h"
#include "base/capped_list.h"
#include "base/log.h"

// The in-app log list: at most 1000 entries, oldest dropped.
class LogsNotifier : public Notifier<CappedList<Log>> {
 public:
  // Masks the payload and publishes a new list with the entry added.
  void addLog(const Log& log);

 protected:
  CappedList<Log> build() override { return CappedList<Log>(1000); }
};
