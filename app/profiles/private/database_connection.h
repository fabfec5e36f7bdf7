#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <QString>
#include <chrono>
#include <memory>
#include <string>
#include <unordered_map>

#include "base/json.h"
#include "profiles/database_error.h"
#include "profiles/private/database_schema.h"
#include "profiles/sql_value.h"

// A database file that cannot be used as it is: not a database, damaged pages, or a schema
// version this app does not know.
class DamagedDatabaseError : public DatabaseError {
 public:
  using DatabaseError::DatabaseError;
};

// The one SQLite connection of the app database, owned by the database worker thread. Opening
// checks the file and checks or creates the schema. A statement that finds the database busy
// (another connection writing) waits for it up to kBusyTimeout. Every statement text is fixed;
// values only ever travel as bound parameters.
class DatabaseConnection {
 public:
  static constexpr std::chrono::milliseconds kBusyTimeout{10000};

  // Throws DamagedDatabaseError for an unusable file, the SQLite error for any other failure.
  explicit DatabaseConnection(const QString& path);

  SQLite::Database& database() { return database_; }

  // A cached statement in use: reset when it goes, which ends its read.
  class BoundStatement {
   public:
    explicit BoundStatement(SQLite::Statement& statement) : statement_(statement) {}
    ~BoundStatement() { statement_.tryReset(); }
    BoundStatement(const BoundStatement&) = delete;
    BoundStatement& operator=(const BoundStatement&) = delete;

    SQLite::Statement& operator*() const { return statement_; }
    SQLite::Statement* operator->() const { return &statement_; }

   private:
    SQLite::Statement& statement_;
  };

  // The cached statement for the text with the values bound in order.
  BoundStatement statement(const std::string& sql, const QList<SqlValue>& values = {});
  // Runs a statement that returns no rows; the number of changed rows.
  int execute(const std::string& sql, const QList<SqlValue>& values = {});

  enum class OnConflict { update, keep };
  // Inserts the row or, when its primary key exists, updates its present columns (or leaves the
  // stored row as it is). Checks the row's integrity first.
  void upsert(const TableSchema& table, const ColumnValues& row,
              OnConflict onConflict = OnConflict::update);
  // Deletes the rows whose primary key is (or is not) among the keys of a JSON array. Deleted
  // profiles and rules take their links with them: the connection leaves foreign keys
  // unenforced, and a link left behind would apply to a later profile with the same id.
  int deleteWhereKeyIn(const TableSchema& table, const Json& keys);
  int deleteWhereKeyNotIn(const TableSchema& table, const Json& keys);
  // Upserts every row in order, then deletes the rows whose key is not among the keys.
  void replaceAllRows(const TableSchema& table, const QList<ColumnValues>& rows, const Json& keys);

 private:
  // The stored schema version, once the file reads as an intact database.
  int checkedSchemaVersion();
  SQLite::Statement& prepared(const std::string& sql);
  BoundStatement bound(SQLite::Statement& statement, const QList<SqlValue>& values);
  SQLite::Statement& upsertStatement(const TableSchema& table, const ColumnValues& row,
                                     OnConflict onConflict);

  SQLite::Database database_;
  std::unordered_map<std::string, std::unique_ptr<SQLite::Statement>> statements_;
  // Upserts by table, present columns (in column order) and conflict handling.
  std::unordered_map<quint64, SQLite::Statement*> upserts_;
};
