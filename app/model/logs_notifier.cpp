#include "model/logs_notifier.h"

#include "base/log_masking.h"

void LogsNotifier::addLog(const Log& log) {
  setState(state().added(Log{log.logLevel, maskLogText(log.payload), log.dateTime}));
}
