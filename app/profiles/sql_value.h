#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <string_view>
#include <variant>

// A value bound to a statement parameter: NULL, an integer or a text.
using SqlValue = std::variant<std::nullptr_t, qint64, QString>;

// One present column of a row being written.
struct ColumnValue {
  std::string_view column;
  SqlValue value;
};

using ColumnValues = QList<ColumnValue>;

template <typename T>
SqlValue sqlValueOf(const std::optional<T>& value) {
  if (!value) return nullptr;
  return SqlValue(*value);
}
