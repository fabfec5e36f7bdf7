/*
 * Decides when a watched query runs: a change to one of its tables starts a run, or marks the
 * current one stale so that runFinished starts one more.
 */
#include "profiles/database_watch.h"

DatabaseWatch::DatabaseWatch(AppDatabase& database, DatabaseTables tables)
    : database_(database), tables_(tables) {
  connect(&database_, &AppDatabase::tablesChanged, this, &DatabaseWatch::tablesChanged);
}

void DatabaseWatch::start() {
  running_ = true;
  runQuery();
}

void DatabaseWatch::runFinished() {
  running_ = false;
  if (!stale_) return;
  stale_ = false;
  start();
}

void DatabaseWatch::runAgain() {
  // The new run starts after the writes that set the flag; keeping it would cause a needless
  // further run.
  stale_ = false;
  runQuery();
}

void DatabaseWatch::tablesChanged(DatabaseTables tables) {
  if (!(tables & tables_)) return;
  if (running_)
    stale_ = true;
  else
    start();
}

QString databaseFailureText(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    return QString::fromUtf8(error.what());
  } catch (...) {
    return QStringLiteral("Unknown database failure");
  }
}
