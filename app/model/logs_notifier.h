#pragma once

#include "base/capped_list.h"
#include "base/log.h"
#include "state/notifier.h"

// The in-app log list: at most 1000 entries, oldest dropped.
class LogsNotifier : public Notifier<CappedList<Log>> {
 public:
  // Masks the payload and publishes a new list with the entry added.
  void addLog(const Log& log);
  // Masks the payloads and publishes one new list with the entries added.
  void addLogs(const QList<Log>& logs);

 protected:
  CappedList<Log> build() override { return CappedList<Log>(1000); }
};
