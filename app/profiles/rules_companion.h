#pragma once

#include <QString>
#include <optional>

#include "profiles/sql_value.h"

// A partial row of rules; an absent field is not written.
struct RulesCompanion {
  std::optional<qint64> id;
  std::optional<QString> value;

  ColumnValues columns() const;
};
