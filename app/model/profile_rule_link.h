#pragma once

#include <QString>
#include <optional>

#include "model/rule_scene.h"
#include "base/record.h"

// A link of a rule to one profile, or to every profile when profileId is absent.
struct ProfileRuleLink {
  std::optional<qint64> profileId;
  qint64 ruleId = 0;
  std::optional<RuleScene> scene;
  std::optional<QString> order;

  QUORVANE_RECORD(ProfileRuleLink, profileId, ruleId, scene, order)
};
