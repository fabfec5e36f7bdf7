#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "base/log.h"

// The entries shown, in their order: every keyword must equal the entry's level name, and the
// query (ignoring case) must be in the payload or the level name.
QList<Log> filterLogs(const QList<Log>& logs, const QStringList& keywords, const QString& query);

// The level's name as the list shows it ("error").
QString logLevelName(LogLevel level);
