/*
 * Turns the fields of each companion into the column values of a row. Each function starts from an
 * empty row and hands add a column constant, the field and the codec for its type. A field without
 * a line here does not reach the row, and a column's codec must stay in step with how stored rows
 * are read.
 */
#include "profiles/private/column_codecs.h"
#include "profiles/profile_rule_links_companion.h"
#include "profiles/profiles_companion.h"
#include "profiles/rules_companion.h"
#include "profiles/scripts_companion.h"

using namespace column_codecs;

ColumnValues ProfilesCompanion::columns() const {
  namespace c = profile_columns;
  ColumnValues row;
  add(row, c::id, id, plain);
  add(row, c::label, label, text);
  add(row, c::currentGroupName, currentGroupName, text);
  add(row, c::url, url, text);
  add(row, c::lastUpdateDate, lastUpdateDate, dateTime);
  // Enum codecs are templates and need the field's own enum type named.
  add(row, c::overwriteType, overwriteType, member<OverwriteType>);
  add(row, c::scriptId, scriptId, plain);
  add(row, c::autoUpdateDurationMillis, autoUpdateDurationMillis, plain);
  add(row, c::subscriptionInfo, subscriptionInfo, json<SubscriptionInfo>);
  add(row, c::autoUpdate, autoUpdate, truth);
  // The map, like the set below, is kept whole in one column as JSON.
  add(row, c::selectedMap, selectedMap, json<QMap<QString, QString>>);
  add(row, c::unfoldSet, unfoldSet, json<QSet<QString>>);
  add(row, c::order, order, plain);
  return row;
}

ColumnValues ScriptsCompanion::columns() const {
  namespace c = script_columns;
  ColumnValues row;
  add(row, c::id, id, plain);
  add(row, c::label, label, text);
  add(row, c::lastUpdateTime, lastUpdateTime, dateTime);
  return row;
}

ColumnValues RulesCompanion::columns() const {
  namespace c = rule_columns;
  ColumnValues row;
  add(row, c::id, id, plain);
  add(row, c::value, value, text);
  return row;
}

ColumnValues ProfileRuleLinksCompanion::columns() const {
  namespace c = link_columns;
  ColumnValues row;
  add(row, c::id, id, text);
  add(row, c::profileId, profileId, plain);
  add(row, c::ruleId, ruleId, plain);
  add(row, c::scene, scene, member<RuleScene>);
  // A link's order is text, unlike a profile's order, which goes through plain; the link's id
  // differs from the other ids in the same way.
  add(row, c::order, order, text);
  return row;
}
