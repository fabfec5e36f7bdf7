/*
 * Attaches a handler to a write's future so that its exception reaches the log.
 */
#pragma once

#include <QFuture>
#include <QString>
#include <type_traits>

#include "profiles/app_database.h"
#include "base/app_logger.h"

// Logs the failure of a write that nobody waits for.
template <typename T>
void logWriteFailure(QFuture<T> write, AppDatabase& database, const QString& what) {
  // Both cases become QFuture<void>, because the handler below returns nothing; a failed write
  // skips the then step and keeps its exception.
  QFuture<void> finished;
  if constexpr (std::is_void_v<T>)
    finished = write;
  else
    finished = write.then([](T) {});
  finished.onFailed(&database, [what](const std::exception& error) {
    appLog(what + QStringLiteral(" failed: ") + QString::fromUtf8(error.what()), LogLevel::error);
  });
}
