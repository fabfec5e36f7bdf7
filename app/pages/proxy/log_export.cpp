/*
 * Turns log entries into masked text and saves it where the user chooses. exportLogs() is a
 * coroutine: it joins the lines on a worker thread, writes them to a temporary file, awaits the
 * chooser, then writes the same bytes to the chosen path. Failed writes leave it as a TextError.
 */
#include "pages/proxy/log_export.h"

#include <QCoroFuture>
#include <QFile>
#include <QtConcurrent>

#include "base/atomic_file_write.h"
#include "base/log_masking.h"
#include "core/profile_files.h"
#include "core/text_error.h"
#include "pages/proxy/logs_filter.h"

namespace {

QFuture<QByteArray> joinInBackground(QList<Log> logs) {
  // The worker owns its list by move, so nothing is shared with the calling thread while the lines
  // are masked and joined.
  return QtConcurrent::run([logs = std::move(logs)] { return joinLogLines(logs).toUtf8(); });
}

// Removes the file when the export ends, however it ends.
class TemporaryFile {
 public:
  explicit TemporaryFile(QString path) : path(std::move(path)) {}
  // Not copyable, since the first copy to go would remove the file under the other.
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() { QFile::remove(path); }

  const QString path;
};

}  // namespace

QString joinLogLines(const QList<Log>& logs) {
  QStringList lines;
  lines.reserve(logs.size());
  // An entry reads "Log(logLevel: LogLevel.error, payload: ..., dateTime: ...)"; an empty list
  // gives an empty string.
  for (const Log& log : logs)
    lines.append(QStringLiteral("Log(logLevel: LogLevel.") + logLevelName(log.logLevel) +
                 QStringLiteral(", payload: ") + maskLogText(log.payload) +
                 QStringLiteral(", dateTime: ") + log.dateTime + u')');
  return lines.join(u'\n');
}

QString logExportFileName(const QDate& day) {
  return QStringLiteral("Corvala_") + day.toString(QStringLiteral("yyyy-MM-dd")) +
         QStringLiteral(".log");
}

QCoro::Task<bool> exportLogs(QList<Log> logs, QString temporaryDirectory, QString startFolder,
                             SaveFileChooser chooser) {
  QFuture<QByteArray> joining = joinInBackground(std::move(logs));
  const QByteArray text = co_await joining;
  // Declared before the write, so a throw, a cancelled choice and a finished export all remove the
  // file.
  const TemporaryFile temporary(makeTempFilePath(temporaryDirectory));
  if (const std::optional<QString> failure = writeFileBytes(temporary.path, text))
    throw TextError(QStringLiteral("Cannot write %1: %2").arg(temporary.path, *failure));
  const QString suggested = logExportFileName(QDate::currentDate());
  const std::optional<QString> target = co_await chooser(suggested, startFolder);
  // No path and an empty path both count as cancelled, and nothing is written outside the
  // temporary directory.
  if (!target || target->isEmpty()) co_return false;
  // The chosen file is replaced only by the whole export.
  if (const std::optional<QString> failure = writeFileAtomically(*target, text))
    throw TextError(QStringLiteral("Cannot write %1: %2").arg(*target, *failure));
  co_return true;
}
