// The stored forms of column values: date-times as whole seconds, truth values as 0 or 1,
// enumerations by member name and structured values as JSON text.
#pragma once

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>

#include <QDateTime>
#include <optional>

#include "base/enum_table.h"
#include "base/json.h"
#include "base/record.h"
#include "profiles/database_error.h"
#include "profiles/private/database_schema.h"
#include "profiles/sql_value.h"

namespace column_codecs {

// Adds a present companion field as a column; a present null of a nullable field binds NULL.
template <typename T, typename Encode>
void add(ColumnValues& row, const ColumnSpec& column, const std::optional<T>& field,
         Encode encode) {
  if (!field) return;
  if constexpr (IsOptional<T>::value)
    row.append({column.name, *field ? SqlValue(encode(**field)) : SqlValue(nullptr)});
  else
    row.append({column.name, SqlValue(encode(*field))});
}

inline qint64 plain(qint64 value) { return value; }
inline QString text(const QString& value) { return value; }
inline qint64 truth(bool value) { return value ? 1 : 0; }
// Milliseconds divided by 1000, truncated.
inline qint64 dateTime(const QDateTime& value) { return value.toMSecsSinceEpoch() / 1000; }
template <TabledEnum E>
QString member(E value) {
  const std::string_view name = enumMemberName(value);
  return QString::fromLatin1(name.data(), qsizetype(name.size()));
}
template <typename T>
QString json(const T& value) {
  return QString::fromStdString(Json(value).dump());
}

inline QString readText(const SQLite::Column& column) {
  const std::string bytes = column.getString();
  return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}
inline std::optional<QString> readOptionalText(const SQLite::Column& column) {
  if (column.isNull()) return std::nullopt;
  return readText(column);
}
inline std::optional<qint64> readOptionalInteger(const SQLite::Column& column) {
  if (column.isNull()) return std::nullopt;
  return column.getInt64();
}
// Read back as local time; fractions of a second were not stored.
inline QDateTime readDateTime(const SQLite::Column& column) {
  return QDateTime::fromSecsSinceEpoch(column.getInt64());
}

// A row of `table.selectAll()`, read by column rather than by position.
class TableRow {
 public:
  TableRow(const SQLite::Statement& row, const TableSchema& table) : row_(row), table_(table) {}
  SQLite::Column operator[](const ColumnSpec& column) const {
    return row_.getColumn(table_.position(column));
  }

 private:
  const SQLite::Statement& row_;
  const TableSchema& table_;
};

[[noreturn]] inline void failColumn(const SQLite::Column& column, const QString& reason) {
  throw DatabaseError(
      QStringLiteral("Cannot read column %1: %2").arg(QString::fromUtf8(column.getName()), reason));
}

template <TabledEnum E>
E readMember(const SQLite::Column& column) {
  const std::string name = column.getString();
  if (const auto value = enumFromMemberName<E>(name)) return *value;
  failColumn(column, QStringLiteral("\"%1\" is not a %2 member")
                         .arg(QString::fromStdString(name),
                              QLatin1String(EnumTraits<E>::name.data(),
                                            qsizetype(EnumTraits<E>::name.size()))));
}

template <typename T>
T readJson(const SQLite::Column& column) {
  const std::string bytes = column.getString();
  const std::optional<Json> parsed = parseJson(bytes);
  if (!parsed) failColumn(column, QStringLiteral("not JSON"));
  try {
    return qv::jsonRead<T>(*parsed);
  } catch (const Json::exception& error) {
    failColumn(column, QString::fromUtf8(error.what()));
  }
}

}  // namespace column_codecs
