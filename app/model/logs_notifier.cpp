#include "model/logs_notifier.h"

#include "startup/log/log_masking.h"

void LogsNotifier::addLog(const Log& log) {
  setState(state().added(Log{log.logLevel, maskLogText(log.payload), log.dateTime}));
}
