#pragma once

#include <QString>
#include <optional>

#include "model/profile_rule_link.h"

// The text key of a link row: the profile id (left out when absent), the rule id and the scene's
// member name (left out when absent), joined with "_": 17_42_added, or 42 for a global link.
QString linkKey(const ProfileRuleLink& link);
