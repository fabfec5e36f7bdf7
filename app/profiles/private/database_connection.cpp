/*
 * Opens the app database and turns rows of column values into parameterised upserts and deletes.
 * Opening reads the stored version and checks the file, then creates the schema when that version
 * is 0. An upsert is checked, matched to a cached statement, bound and run; deletes and plain
 * statements find theirs by SQL text. statements_ owns each prepared statement and upserts_ only
 * points into it, so an entry must not be removed from the first while the second refers to it.
 */
#include "profiles/private/database_connection.h"

#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <QFile>

#include "profiles/database_error.h"

namespace {

using database_schema::quoted;

// Binds one value at a 1-based parameter index; the null alternative binds SQL NULL. Text goes
// through the copying overload because the converted string is a temporary that is gone before the
// statement runs.
void bindValue(SQLite::Statement& statement, int index, const SqlValue& value) {
  std::visit(
      [&](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::nullptr_t>)
          statement.bind(index);
        else if constexpr (std::is_same_v<V, qint64>)
          statement.bind(index, static_cast<int64_t>(v));
        else
          statement.bind(index, v.toStdString());
      },
      value);
}

// Placeholders follow the order of the row, so the values must be bound in that same order. A
// rules row with id and value gives INSERT INTO "rules" ("id", "value") VALUES (?, ?) ON CONFLICT
// ("id") DO UPDATE SET "value" = excluded."value".
std::string upsertSql(const TableSchema& table, const ColumnValues& row,
                      DatabaseConnection::OnConflict onConflict) {
  std::string columns;
  std::string parameters;
  std::string updates;
  for (const ColumnValue& value : row) {
    if (!columns.empty()) {
      columns += ", ";
      parameters += ", ";
    }
    columns += quoted(value.column);
    parameters += '?';
    // The key is inserted but not assigned on conflict, since the conflicting row already has that
    // key.
    if (value.column == table.key().name) continue;
    if (!updates.empty()) updates += ", ";
    updates += quoted(value.column) + " = excluded." + quoted(value.column);
  }
  std::string sql = "INSERT INTO " + quoted(table.name) + " (" + columns + ") VALUES (" +
                    parameters + ") ON CONFLICT (" + quoted(table.key().name) + ") DO ";
  // A row holding only its key has nothing to assign, and an empty SET list would be a syntax
  // error.
  if (onConflict == DatabaseConnection::OnConflict::keep || updates.empty()) return sql + "NOTHING";
  return sql + "UPDATE SET " + updates;
}

}  // namespace

DatabaseConnection::DatabaseConnection(const QString& path)
    : database_(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE,
                int(kBusyTimeout.count())) {
  const int stored = checkedSchemaVersion();
  // SQLite reports version 0 for a new file, so 0 means the schema is still to be made.
  if (stored == database_schema::kVersion) return;
  if (stored != 0)
    throw DamagedDatabaseError(QStringLiteral("The database schema version changed from %1 to "
                                              "%2, and no migration strategy is provided")
                                   .arg(stored)
                                   .arg(database_schema::kVersion));
  // The version is written in the same transaction as the tables. If a statement throws, the
  // destructor rolls everything back and the next open finds version 0 again.
  SQLite::Transaction transaction(database_, SQLite::TransactionBehavior::IMMEDIATE);
  for (const std::string& sql : database_schema::creationStatements()) database_.exec(sql);
  database_.exec("PRAGMA user_version = " + std::to_string(database_schema::kVersion));
  transaction.commit();
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

int DatabaseConnection::checkedSchemaVersion() {
  try {
    // SQLite reads the file lazily, so content that is not a database shows up at this first query
    // and not at the open.
    const int version = database_.execAndGet("PRAGMA user_version").getInt();
    const std::string check = database_.execAndGet("PRAGMA quick_check").getString();
    // An intact file gives the single row "ok". Otherwise the first row describes a problem, and
    // only that one reaches the message.
    if (check != "ok")
      throw DamagedDatabaseError(QStringLiteral("The database is damaged: ") +
                                 QString::fromStdString(check));
    return version;
  } catch (const SQLite::Exception& error) {
    // Not a database, or one whose pages are broken; a busy or unreadable file is no damage.
    const int code = error.getErrorCode();
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT)
      throw DamagedDatabaseError(QStringLiteral("The database is damaged: ") +
                                 QString::fromUtf8(error.what()));
    throw;
  }
}

// Two requests for the same text share one Statement, so the first use must be over before the
// second begins. Each Statement lives behind a pointer, which keeps its address stable while the
// map grows.
SQLite::Statement& DatabaseConnection::prepared(const std::string& sql) {
  auto it = statements_.find(sql);
  if (it == statements_.end())
    it = statements_.emplace(sql, std::make_unique<SQLite::Statement>(database_, sql)).first;
  return *it->second;
}

DatabaseConnection::BoundStatement DatabaseConnection::statement(const std::string& sql,
                                                                 const QList<SqlValue>& values) {
  return bound(prepared(sql), values);
}

DatabaseConnection::BoundStatement DatabaseConnection::bound(SQLite::Statement& statement,
                                                             const QList<SqlValue>& values) {
  statement.tryReset();  // a failed earlier run reports its error here; it is over
  // A reset keeps the old bindings. Clearing them makes a parameter without a new value NULL
  // instead of a leftover from the previous run.
  statement.clearBindings();
  for (qsizetype i = 0; i < values.size(); ++i) bindValue(statement, int(i + 1), values[i]);
  return BoundStatement(statement);
}

// Bit 0 of the key marks keep, bit n + 1 marks column n, and the table number sits above bit 31,
// so a table must stay below 32 columns. A rules row with id and value has low bits 2 + 4 = 6 for
// update and 7 for keep.
SQLite::Statement& DatabaseConnection::upsertStatement(const TableSchema& table,
                                                       const ColumnValues& row,
                                                       OnConflict onConflict) {
  // The key holds the present columns as a mask; rows not in column order are not cached.
  quint64 key = (quint64(table.table) << 32) | (onConflict == OnConflict::keep ? 1 : 0);
  qsizetype next = 0;
  for (const ColumnValue& value : row) {
    // The search only moves forward, so an unknown, repeated or out-of-order column runs off the
    // end. For scripts, label then id stops at position 1, then looks from 2 and finds nothing.
    // Such a row gets its statement by SQL text instead.
    while (next < qsizetype(table.columns.size()) && table.columns[next].name != value.column)
      ++next;
    if (next == qsizetype(table.columns.size())) return prepared(upsertSql(table, row, onConflict));
    key |= quint64(1) << (next + 1);
    ++next;
  }
  auto it = upserts_.find(key);
  if (it == upserts_.end())
    it = upserts_.emplace(key, &prepared(upsertSql(table, row, onConflict))).first;
  return *it->second;
}

int DatabaseConnection::execute(const std::string& sql, const QList<SqlValue>& values) {
  // The temporary BoundStatement lasts until the end of this expression, so the reset comes after
  // exec has returned its count.
  return statement(sql, values)->exec();
}

void DatabaseConnection::upsert(const TableSchema& table, const ColumnValues& row,
                                OnConflict onConflict) {
  // The row is checked as an insert even if its key is already stored, so required columns must be
  // present for an update too.
  database_schema::checkIntegrity(table, row, true);
  QList<SqlValue> values;
  values.reserve(row.size());
  for (const ColumnValue& value : row) values.append(value.value);
  bound(upsertStatement(table, row, onConflict), values)->exec();
}

// The keys travel as one JSON text, such as [3,5], so a single cached statement serves a list of
// any length. Only the table's own rows are counted, not the links. No transaction is opened here,
// so the two deletes are atomic only within one held by the caller.
int DatabaseConnection::deleteWhereKeyIn(const TableSchema& table, const Json& keys) {
  const QList<SqlValue> values{QString::fromStdString(keys.dump())};
  if (!table.linkColumn.empty())
    execute("DELETE FROM " + quoted(database_schema::profileRuleMapping.name) + " WHERE " +
                quoted(table.linkColumn) + " IN (SELECT value FROM json_each(?))",
            values);
  return execute("DELETE FROM " + quoted(table.name) + " WHERE " + quoted(table.key().name) +
                     " IN (SELECT value FROM json_each(?))",
                 values);
}

// An empty key array matches no row as kept, so it empties the table.
int DatabaseConnection::deleteWhereKeyNotIn(const TableSchema& table, const Json& keys) {
  const QList<SqlValue> values{QString::fromStdString(keys.dump())};
  // The IS NOT NULL test matters when the array is empty: SQLite then finds NULL NOT IN () true,
  // and links that name no profile would be deleted as well.
  if (!table.linkColumn.empty())
    execute("DELETE FROM " + quoted(database_schema::profileRuleMapping.name) + " WHERE " +
                quoted(table.linkColumn) + " IS NOT NULL AND " + quoted(table.linkColumn) +
                " NOT IN (SELECT value FROM json_each(?))",
            values);
  return execute("DELETE FROM " + quoted(table.name) + " WHERE " + quoted(table.key().name) +
                     " NOT IN (SELECT value FROM json_each(?))",
                 values);
}

// The keys must include the key of each given row, or the row just written is deleted again.
// Updating in place, instead of emptying the table first, keeps the links of the rows that stay.
void DatabaseConnection::replaceAllRows(const TableSchema& table, const QList<ColumnValues>& rows,
                                        const Json& keys) {
  for (const ColumnValues& row : rows) upsert(table, row);
  deleteWhereKeyNotIn(table, keys);
}
