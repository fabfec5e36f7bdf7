/*
 * Masks log payloads before they enter the published list; level and time pass unchanged.
 */
#include "model/logs_notifier.h"

#include "base/log_masking.h"

namespace {

Log masked(const Log& log) { return Log{log.logLevel, maskLogText(log.payload), log.dateTime}; }

}  // namespace

void LogsNotifier::addLog(const Log& log) { setState(state().added(masked(log))); }

void LogsNotifier::addLogs(const QList<Log>& logs) {
  QList<Log> entries;
  entries.reserve(logs.size());
  for (const Log& log : logs) entries.append(masked(log));
  // One publication covers the whole batch, however many entries it holds.
  setState(state().addedAll(entries));
}
