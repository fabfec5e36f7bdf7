#pragma once

#include <QFuture>
#include <QObject>
#include <QString>
#include <exception>
#include <functional>

#include "profiles/app_database.h"

// A watched query: runs once when made and again after every completed write that changed one
// of its tables, and hands each result (or failure) to its callbacks on the UI thread. Writes
// that arrive while the query runs cause one further run. A result read while a later write was
// still to come is not handed on (it would undo what the caller has already shown of that
// write); the query runs again instead. Destroying the watch stops it.
class DatabaseWatch : public QObject {
  Q_OBJECT

 public:
  using ErrorHandler = std::function<void(const QString& message)>;

 protected:
  DatabaseWatch(AppDatabase& database, DatabaseTables tables);

  virtual void runQuery() = 0;
  // Called when a run has delivered; starts the next one when a write came meanwhile.
  void runFinished();
  // Called instead when a run's result is out of date.
  void runAgain();
  void start();

  AppDatabase& database_;

 private:
  void tablesChanged(DatabaseTables tables);

  DatabaseTables tables_;
  bool running_ = false;
  bool stale_ = false;
};

// The text of a failure raised by a database operation.
QString databaseFailureText(const std::exception_ptr& failure);

template <typename T>
class WatchedQuery final : public DatabaseWatch {
 public:
  using Query = std::function<T(DatabaseConnection&)>;
  using DataHandler = std::function<void(const T&)>;

  WatchedQuery(AppDatabase& database, DatabaseTables tables, Query query, DataHandler onData,
               ErrorHandler onError)
      : DatabaseWatch(database, tables),
        query_(std::move(query)),
        onData_(std::move(onData)),
        onError_(std::move(onError)) {
    start();
  }

 private:
  void runQuery() override {
    const quint64 writes = database_.writesStarted();
    attaching_ = true;
    database_.read(query_).then(this, [this, writes](QFuture<T> done) {
      // A read that ended before its continuation was attached runs it at once, inside this
      // call (in the constructor for the first run): its result goes through the event loop as
      // every other does.
      if (attaching_) {
        QMetaObject::invokeMethod(
            this, [this, writes, done] { deliver(writes, done); }, Qt::QueuedConnection);
        return;
      }
      deliver(writes, done);
    });
    attaching_ = false;
  }

  void deliver(quint64 writes, QFuture<T> done) {
    if (database_.writesStarted() != writes) return runAgain();
    try {
      const T result = done.result();
      onData_(result);
    } catch (...) {
      if (onError_) onError_(databaseFailureText(std::current_exception()));
    }
    runFinished();
  }

  Query query_;
  DataHandler onData_;
  ErrorHandler onError_;
  bool attaching_ = false;
};
