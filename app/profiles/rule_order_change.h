#pragma once

#include <QString>

#include "base/record.h"

// A new order key for the global link of one rule.
struct RuleOrderChange {
  qint64 ruleId = 0;
  QString order;

  QUORVANE_RECORD(RuleOrderChange, ruleId, order)
};
