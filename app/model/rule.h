#pragma once

#include <QString>
#include <optional>

#include "base/record.h"

// A custom rule: one rule line and, for a global rule, its order key.
struct Rule {
  qint64 id = 0;
  QString value;
  std::optional<QString> order;

  QUORVANE_RECORD(Rule, id, value, order)
  QUORVANE_RECORD_JSON(Rule)
};
