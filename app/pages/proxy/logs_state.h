#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "base/log.h"
#include "base/record.h"

// What the logs page shows: the entries it received (oldest first), the level keywords, the
// search text and whether it follows new entries.
struct LogsState {
  QList<Log> logs;
  QStringList keywords;
  QString query;
  bool autoScrollToEnd = true;

  QUORVANE_RECORD(LogsState, logs, keywords, query, autoScrollToEnd)
};
