#pragma once

#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "profiles/private/database_connection.h"

// The background thread that owns the database connection for the life of the database. Jobs
// run one after another in the order they were posted; the connection opens with the first job
// that asks for it.
class DatabaseWorker {
 public:
  using Job = std::function<void(DatabaseWorker&)>;

  explicit DatabaseWorker(QString path);
  // Runs the jobs already posted, closes the connection and ends the thread.
  ~DatabaseWorker();

  void post(Job job);

  // On the worker thread only: the open connection, opened on first use. A file that is not an
  // intact database of a known schema is kept aside and a new one made. Throws the open's
  // failure, or DatabaseError once the connection has been closed.
  DatabaseConnection& connection();
  // Where an unusable database file was kept; none while the file opened as it was.
  std::optional<QString> setAsidePath() const;
  // On the worker thread only: closes the connection for good.
  void closeConnection();

 private:
  void run();
  std::unique_ptr<DatabaseConnection> open();

  const QString path_;
  std::unique_ptr<DatabaseConnection> connection_;
  bool closed_ = false;

  std::optional<QString> setAsidePath_;  // guarded by mutex_

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::thread thread_;
};
