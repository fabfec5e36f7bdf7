#include "profiles/private/database_worker.h"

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
  if (!connection_) connection_ = std::make_unique<DatabaseConnection>(path_);
  return *connection_;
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
