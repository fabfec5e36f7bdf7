#pragma once

#include <QList>
#include <QStringList>
#include <optional>

#include "base/app_logger.h"

// Collects the app log while it lives.
class LogCapture {
 public:
  LogCapture() {
    AppLogger::instance().attach([this](const Log& log) { entries.append(log); });
  }
  ~LogCapture() { AppLogger::instance().detach(); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // The texts of the entries that contain text.
  QStringList linesWith(const QString& text) const {
    QStringList lines;
    for (const Log& entry : entries)
      if (entry.payload.contains(text)) lines.append(entry.payload);
    return lines;
  }
  bool contains(const QString& text) const { return !linesWith(text).isEmpty(); }
  // The level of the first entry that contains text.
  std::optional<LogLevel> levelOf(const QString& text) const {
    for (const Log& entry : entries)
      if (entry.payload.contains(text)) return entry.logLevel;
    return std::nullopt;
  }

  QList<Log> entries;
};
