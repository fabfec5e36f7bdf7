#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "profiles/sql_value.h"

// A partial row of scripts; an absent field is not written.
struct ScriptsCompanion {
  std::optional<qint64> id;
  std::optional<QString> label;
  std::optional<QDateTime> lastUpdateTime;

  ColumnValues columns() const;
};
