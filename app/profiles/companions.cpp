#include "profiles/private/column_codecs.h"
#include "profiles/profile_rule_links_companion.h"
#include "profiles/profiles_companion.h"
#include "profiles/rules_companion.h"
#include "profiles/scripts_companion.h"

using namespace column_codecs;

ColumnValues ProfilesCompanion::columns() const {
  ColumnValues row;
  add(row, "id", id, plain);
  add(row, "label", label, text);
  add(row, "current_group_name", currentGroupName, text);
  add(row, "url", url, text);
  add(row, "last_update_date", lastUpdateDate, dateTime);
  add(row, "overwrite_type", overwriteType, member<OverwriteType>);
  add(row, "script_id", scriptId, plain);
  add(row, "auto_update_duration_millis", autoUpdateDurationMillis, plain);
  add(row, "subscription_info", subscriptionInfo, json<SubscriptionInfo>);
  add(row, "auto_update", autoUpdate, truth);
  add(row, "selected_map", selectedMap, json<QMap<QString, QString>>);
  add(row, "unfold_set", unfoldSet, json<QSet<QString>>);
  add(row, "order", order, plain);
  return row;
}

ColumnValues ScriptsCompanion::columns() const {
  ColumnValues row;
  add(row, "id", id, plain);
  add(row, "label", label, text);
  add(row, "last_update_time", lastUpdateTime, dateTime);
  return row;
}

ColumnValues RulesCompanion::columns() const {
  ColumnValues row;
  add(row, "id", id, plain);
  add(row, "value", value, text);
  return row;
}

ColumnValues ProfileRuleLinksCompanion::columns() const {
  ColumnValues row;
  add(row, "id", id, text);
  add(row, "profile_id", profileId, plain);
  add(row, "rule_id", ruleId, plain);
  add(row, "scene", scene, member<RuleScene>);
  add(row, "order", order, text);
  return row;
}
