#pragma once

#include <SQLiteCpp/Transaction.h>

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QString>
#include <atomic>
#include <memory>
#include <type_traits>

#include "base/save_outcome.h"
#include "profiles/database_table.h"
#include "profiles/private/database_connection.h"
#include "profiles/private/database_worker.h"

class ProfilesDao;
class ScriptsDao;
class RulesDao;

// The app database "database.sqlite" in the support directory. It lives on the UI thread; its
// SQLite connection lives on a worker thread of its own, which runs every statement in the order
// asked. Calls return futures that resolve on the caller's event loop; a completed write reports
// the tables it changed through tablesChanged, on the UI thread.
class AppDatabase : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* kFileName = "database.sqlite";

  // The one database of the process, in the support directory.
  static AppDatabase& instance();

  // Does no input or output: the file opens with the first statement.
  explicit AppDatabase(QString filePath, QObject* parent = nullptr);
  ~AppDatabase() override;

  ProfilesDao& profilesDao() { return *profilesDao_; }
  ScriptsDao& scriptsDao() { return *scriptsDao_; }
  RulesDao& rulesDao() { return *rulesDao_; }

  // Runs query(connection) on the worker.
  template <typename F>
  auto read(F query) -> QFuture<std::invoke_result_t<F&, DatabaseConnection&>>;

  // Runs change(connection, changes) on the worker in one transaction; after the commit the
  // reported tables are announced. Any failure rolls the whole change back.
  template <typename F>
  auto write(F change) -> QFuture<std::invoke_result_t<F&, DatabaseConnection&, TableChanges&>>;

  // Ends change notifications and closes the connection; later statements fail.
  QFuture<void> close();

  // How many writes have been asked for so far.
  quint64 writesStarted() const { return writesStarted_; }
  // Told of every write's outcome (its failure's text, or none), on the database's thread.
  void setSaveOutcome(SaveOutcome outcome) { saveOutcome_ = std::move(outcome); }

  // Where the file was kept when it was found unusable at its opening (a new one was made in its
  // place); none otherwise. Known once the first statement has finished.
  std::optional<QString> setAsidePath() const { return worker_->setAsidePath(); }

 signals:
  void tablesChanged(DatabaseTables tables);

 private:
  void announce(DatabaseTables tables);
  void reportWrite(std::optional<QString> failure);

  bool closed_ = false;
  SaveOutcome saveOutcome_;
  std::atomic<quint64> writesStarted_ = 0;
  std::unique_ptr<ProfilesDao> profilesDao_;
  std::unique_ptr<ScriptsDao> scriptsDao_;
  std::unique_ptr<RulesDao> rulesDao_;
  std::unique_ptr<DatabaseWorker> worker_;
};

// <support directory>/database.sqlite
QString databasePath();

template <typename F>
auto AppDatabase::read(F query) -> QFuture<std::invoke_result_t<F&, DatabaseConnection&>> {
  using T = std::invoke_result_t<F&, DatabaseConnection&>;
  auto promise = std::make_shared<QPromise<T>>();
  promise->start();
  QFuture<T> future = promise->future();
  worker_->post([promise, query = std::move(query)](DatabaseWorker& worker) mutable {
    try {
      if constexpr (std::is_void_v<T>)
        query(worker.connection());
      else
        promise->addResult(query(worker.connection()));
    } catch (...) {
      promise->setException(std::current_exception());
    }
    promise->finish();
  });
  return future;
}

template <typename F>
auto AppDatabase::write(F change)
    -> QFuture<std::invoke_result_t<F&, DatabaseConnection&, TableChanges&>> {
  using T = std::invoke_result_t<F&, DatabaseConnection&, TableChanges&>;
  ++writesStarted_;
  return read([this, change = std::move(change)](DatabaseConnection& connection) mutable -> T {
    try {
      TableChanges changes;
      // Taking the write lock at the start lets a busy database be waited for, never half-done.
      SQLite::Transaction transaction(connection.database(),
                                      SQLite::TransactionBehavior::IMMEDIATE);
      if constexpr (std::is_void_v<T>) {
        change(connection, changes);
        transaction.commit();
        announce(changes.tables());
        reportWrite(std::nullopt);
      } else {
        T result = change(connection, changes);
        transaction.commit();
        announce(changes.tables());
        reportWrite(std::nullopt);
        return result;
      }
    } catch (const std::exception& error) {
      reportWrite(QString::fromUtf8(error.what()));
      throw;
    }
  });
}
