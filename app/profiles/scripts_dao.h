/*
 * Declares the access to stored scripts, with static conversions that need no instance and calls
 * that go through the database.
 */
#pragma once

#include <QFuture>
#include <QList>
#include <functional>
#include <memory>

#include "model/script.h"
#include "profiles/database_watch.h"
#include "profiles/scripts_companion.h"

class AppDatabase;
class DatabaseConnection;

// Reads and writes of the scripts table.
class ScriptsDao {
 public:
  // Only a reference is kept, so the database must outlive this object.
  explicit ScriptsDao(AppDatabase& database) : database_(database) {}

  static ScriptsCompanion scriptToCompanion(const Script& script);
  // On the worker: every script, by id.
  static QList<Script> readScripts(DatabaseConnection& connection);

  QFuture<QList<Script>> scriptsQuery();
  std::unique_ptr<DatabaseWatch> watchScripts(std::function<void(const QList<Script>&)> onData,
                                              DatabaseWatch::ErrorHandler onError);
  // Inserts the script, or overwrites the row that has its id.
  QFuture<void> upsertScript(const Script& script);
  QFuture<int> deleteScript(qint64 id);

 private:
  AppDatabase& database_;
};
