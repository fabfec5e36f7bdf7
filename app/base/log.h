#pragma once

#include <QString>

#include "base/log_level.h"
#include "base/record.h"

// One log entry of the app or the core; the payload is masked once it is in the list.
struct Log {
  LogLevel logLevel = LogLevel::info;
  QString payload;
  QString dateTime;

  QUORVANE_RECORD(Log, logLevel, payload, dateTime)

  // Reads a log object; the dateTime is always the time of reading. Throws on an unknown level.
  friend void from_json(const Json& j, Log& log);
  friend void to_json(Json& j, const Log& log);
};

// The current local time as "YYYY-MM-DD HH:MM:SS".
QString logTimestampNow();
