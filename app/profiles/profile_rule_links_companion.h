#pragma once

#include <QString>
#include <optional>

#include "model/rule_scene.h"
#include "profiles/sql_value.h"

// A partial row of profile_rule_mapping; an absent field is not written, a present null writes
// NULL. The table's own rowid is never set by the app.
struct ProfileRuleLinksCompanion {
  std::optional<QString> id;
  std::optional<std::optional<qint64>> profileId;
  std::optional<qint64> ruleId;
  std::optional<std::optional<RuleScene>> scene;
  std::optional<std::optional<QString>> order;

  ColumnValues columns() const;
};
