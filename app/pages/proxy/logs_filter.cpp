/*
 * Names log levels and selects entries by keyword and query; both checks must pass.
 */
#include "pages/proxy/logs_filter.h"

QString logLevelName(LogLevel level) {
  const std::string_view name = enumMemberName(level);
  return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

QList<Log> filterLogs(const QList<Log>& logs, const QStringList& keywords, const QString& query) {
  const QString lowerQuery = query.toLower();
  QList<Log> shown;
  for (const Log& log : logs) {
    const QString level = logLevelName(log.logLevel);
    // No keywords let every entry pass, while two different ones let none pass, as an entry has
    // one level.
    const bool keywordsPass = std::all_of(keywords.cbegin(), keywords.cend(),
                                          [&](const QString& keyword) { return keyword == level; });
    if (!keywordsPass) continue;
    // An empty query is contained in any text, so it filters nothing.
    if (log.payload.toLower().contains(lowerQuery) || level.contains(lowerQuery)) shown.append(log);
  }
  return shown;
}
