#pragma once

#include <QList>
#include <optional>

#include "model/profile.h"
#include "model/profile_rule_link.h"
#include "model/rule.h"
#include "model/script.h"
#include "base/record.h"

// What the migration of older stored settings hands on: the settings object to read as a Config
// and the rows for the app database.
struct MigrationData {
  std::optional<Json> configMap;
  QList<Rule> rules;
  QList<Script> scripts;
  QList<Profile> profiles;
  QList<ProfileRuleLink> links;

  QUORVANE_RECORD(MigrationData, configMap, rules, scripts, profiles, links)

  bool hasDatabaseRows() const {
    return !rules.isEmpty() || !scripts.isEmpty() || !profiles.isEmpty() || !links.isEmpty();
  }
};
