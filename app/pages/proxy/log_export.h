#pragma once

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "base/log.h"

// One line per entry, masked, joined with "\n" and no final line break.
QString joinLogLines(const QList<Log>& logs);

// "Corvala_<yyyy-MM-dd>.log" for the day.
QString logExportFileName(const QDate& day);

// Asks where to save a file: the suggested name and the folder to start in; none when cancelled.
using SaveFileChooser =
    std::function<QCoro::Task<std::optional<QString>>(QString suggestedName, QString folder)>;

// Writes every entry to a temporary file, lets the user choose where to save it and copies it
// there; the temporary file goes in any case. True when the user chose a place. Throws a
// TextError when a file step fails.
QCoro::Task<bool> exportLogs(QList<Log> logs, QString temporaryDirectory, QString startFolder,
                             SaveFileChooser chooser);
