/*
 * Creates the worker and carries its results back to the database's own thread. announce and
 * reportWrite run on the worker and queue a lambda to this object, so the lambda can read closed_
 * and saveOutcome_ on the thread that owns them.
 */
#include "profiles/app_database.h"

#include <QDir>

#include "platform/app_directories.h"
#include "profiles/profiles_dao.h"
#include "profiles/rules_dao.h"
#include "profiles/scripts_dao.h"

AppDatabase& AppDatabase::instance() {
  static AppDatabase database(databasePath());
  return database;
}

AppDatabase::AppDatabase(QString filePath, QObject* parent)
    : QObject(parent),
      profilesDao_(std::make_unique<ProfilesDao>(*this)),
      scriptsDao_(std::make_unique<ScriptsDao>(*this)),
      rulesDao_(std::make_unique<RulesDao>(*this)),
      worker_(std::make_unique<DatabaseWorker>(std::move(filePath))) {}

// Jobs on the worker hold this object's pointer, so the worker goes before the other members.
AppDatabase::~AppDatabase() { worker_.reset(); }

QFuture<void> AppDatabase::close() {
  // Set at once, while the connection closes after the jobs posted earlier: those writes still
  // run, but their notices are dropped.
  closed_ = true;
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  QFuture<void> future = promise->future();
  worker_->post([promise](DatabaseWorker& worker) {
    worker.closeConnection();
    promise->finish();
  });
  return future;
}

void AppDatabase::reportWrite(std::optional<QString> failure) {
  // Called on the worker, as announce is.
  QMetaObject::invokeMethod(
      this,
      [this, failure = std::move(failure)] {
        // Checked at delivery, so a notice queued before close() and delivered after it is dropped
        // too.
        if (!closed_ && saveOutcome_) saveOutcome_(failure);
      },
      Qt::QueuedConnection);
}

void AppDatabase::announce(DatabaseTables tables) {
  if (!tables) return;
  // Called on the worker; the signal goes out on the database's own (UI) thread.
  QMetaObject::invokeMethod(
      this,
      [this, tables] {
        if (!closed_) emit tablesChanged(tables);
      },
      Qt::QueuedConnection);
}

QString databasePath() {
  return QDir(appHomePath()).filePath(QString::fromLatin1(AppDatabase::kFileName));
}
