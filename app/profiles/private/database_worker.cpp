#include "profiles/private/database_worker.h"

#include "base/app_logger.h"
#include "platform/stored_file_set_aside.h"
#include "profiles/database_error.h"

DatabaseWorker::DatabaseWorker(QString path) : path_(std::move(path)), thread_([this] { run(); }) {}

DatabaseWorker::~DatabaseWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void DatabaseWorker::post(Job job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

DatabaseConnection& DatabaseWorker::connection() {
  if (closed_) throw DatabaseError(QStringLiteral("The app database is closed"));
  if (!connection_) connection_ = open();
  return *connection_;
}

std::unique_ptr<DatabaseConnection> DatabaseWorker::open() {
  try {
    return std::make_unique<DatabaseConnection>(path_);
  } catch (const DamagedDatabaseError& damage) {
    // Never a dead end and never deleted: the file is kept aside as it is (SQLite has closed it
    // and its journal), and a new database takes its place; the profiles come back with the
    // next sync.
    const std::optional<QString> aside = setStoredFileAside(path_, QStringLiteral("damaged"));
    if (!aside)
      throw DatabaseError(damage.message() + QStringLiteral("; it could not be moved aside"));
    appLog(damage.message() + QStringLiteral("; it was kept as ") + *aside, LogLevel::warning);
    {
      const std::lock_guard lock(mutex_);
      setAsidePath_ = aside;
    }
    return std::make_unique<DatabaseConnection>(path_);
  }
}

std::optional<QString> DatabaseWorker::setAsidePath() const {
  const std::lock_guard lock(mutex_);
  return setAsidePath_;
}

void DatabaseWorker::closeConnection() {
  closed_ = true;
  connection_.reset();
}

void DatabaseWorker::run() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) break;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job(*this);
  }
  connection_.reset();
}
