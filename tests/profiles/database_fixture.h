// A fresh app database in a temporary directory for each test, and readable test output.
#pragma once

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>

#include <memory>
#include <ostream>

#include "model/profile.h"
#include "model/rule.h"
#include "model/script.h"
#include "profiles/app_database.h"
#include "test_support.h"

inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const Profile& value, std::ostream* out) {
  *out << textForm(value).toStdString();
}
inline void PrintTo(const Rule& value, std::ostream* out) { *out << textForm(value).toStdString(); }
inline void PrintTo(const Script& value, std::ostream* out) {
  *out << textForm(value).toStdString();
}

inline Profile makeProfile(qint64 id, const QString& label = QString(),
                           std::optional<qint64> order = std::nullopt) {
  Profile profile;
  profile.id = id;
  profile.label = label.isNull() ? QStringLiteral("profile %1").arg(id) : label;
  profile.url = QStringLiteral("https://example.test/sub/%1").arg(id);
  profile.order = order;
  return profile;
}

class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  QString path() const { return dir_.filePath(QString::fromLatin1(AppDatabase::kFileName)); }
  AppDatabase& database() {
    if (!database_) database_ = std::make_unique<AppDatabase>(path());
    return *database_;
  }
  // Ends the database (its thread and connection), so the file can be inspected or reopened.
  void closeDatabase() { database_.reset(); }

  // A second, plain connection to the same file, to arrange or inspect stored rows.
  SQLite::Database rawConnection() const {
    return SQLite::Database(path().toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE,
                            5000);
  }
  int count(const std::string& sql) const { return rawConnection().execAndGet(sql).getInt(); }

 private:
  QTemporaryDir dir_;
  std::unique_ptr<AppDatabase> database_;
};
