/*
 * Turns rules and their profile links into rows and back, and runs the SQL that lists, saves,
 * orders, deletes and bulk-restores them. One-shot queries and watches share the same static
 * readers, so both give the same list for the same data. Saving and restoring build their rows
 * before handing a lambda to the database, which writes them and reports the touched tables
 * through TableChanges. A link with neither profile nor scene is a global one; globalLinkCompanion
 * writes that form and the order updates look for it.
 */
#include "profiles/rules_dao.h"

#include "profiles/app_database.h"
#include "profiles/link_key.h"
#include "profiles/private/column_codecs.h"
#include "profiles/private/row_deletion.h"
#include "profiles/profiles_dao.h"
#include "profiles/scripts_dao.h"

using namespace column_codecs;

namespace {

// Both tables feed the joined lists, so a watch has to cover both: setting an order key, for one,
// reports a change of the link table alone.
constexpr DatabaseTables kRuleTables = DatabaseTable::rules | DatabaseTable::profileRuleMapping;

// ?1 is the profile, ?2 the scene of its added links and ?3 the scene of its disabled ones. The
// NOT IN part removes a disabled rule whether it came through a global or an added link. The CASE
// gives global links 1 and the others 0, so descending order lists the global ones first. SQLite
// sorts NULL below every text, which puts links without an order key last in their group.
const std::string kSelectAddedRules =
    R"(SELECT r."id", r."value", m."order" FROM "rules" AS r )"
    R"(INNER JOIN "profile_rule_mapping" AS m ON m."rule_id" = r."id" )"
    R"(WHERE (m."profile_id" IS NULL OR (m."profile_id" = ?1 AND m."scene" = ?2)) )"
    R"(AND m."rule_id" NOT IN (SELECT "rule_id" FROM "profile_rule_mapping" )"
    R"(WHERE "profile_id" = ?1 AND "scene" = ?3) )"
    R"(ORDER BY CASE WHEN m."profile_id" IS NULL THEN 1 ELSE 0 END DESC, m."order" DESC)";

// The link id breaks ties, so rules with equal or missing order keys still come out in a fixed
// order.
const std::string kSelectGlobalRules =
    R"(SELECT r."id", r."value", m."order" FROM "rules" AS r )"
    R"(INNER JOIN "profile_rule_mapping" AS m ON m."rule_id" = r."id" )"
    R"(WHERE m."profile_id" IS NULL ORDER BY m."order" DESC, m."id" DESC)";

// Columns are read by position, so each SELECT used here must give id, value and order in that
// sequence.
QList<Rule> readLinkedRules(SQLite::Statement& rows) {
  QList<Rule> rules;
  while (rows.executeStep())
    rules.append(Rule{rows.getColumn(0).getInt64(), readText(rows.getColumn(1)),
                      readOptionalText(rows.getColumn(2))});
  return rules;
}

// Builds the rows and their keys in one pass, so the entry at an index in both comes from the same
// item. An empty list gives no rows and an empty JSON array, not null.
template <typename T, typename ToRow, typename Key>
std::pair<QList<ColumnValues>, Json> rowsAndKeys(const QList<T>& items, ToRow toRow, Key key) {
  QList<ColumnValues> rows;
  rows.reserve(items.size());
  Json keys = Json::array();
  for (const T& item : items) {
    rows.append(toRow(item).columns());
    keys.push_back(key(item));
  }
  return {std::move(rows), std::move(keys)};
}

// Replacing a table can both add and drop rows, so both kinds are reported.
void reportReplaced(TableChanges& changes, DatabaseTable table) {
  changes.report(table, TableChangeKind::insert);
  changes.report(table, TableChangeKind::remove);
}

}  // namespace

RulesCompanion RulesDao::ruleToCompanion(const Rule& rule) {
  return RulesCompanion{rule.id, rule.value};
}

ProfileRuleLinksCompanion RulesDao::linkCompanion(const ProfileRuleLink& link) {
  return ProfileRuleLinksCompanion{linkKey(link), link.profileId, link.ruleId, link.scene,
                                   std::optional<QString>()};
}

// Profile and scene stay empty, which is what the IS NULL conditions of the order updates match.
// The order key is set afterwards because linkCompanion doesn't take one from the link.
ProfileRuleLinksCompanion RulesDao::globalLinkCompanion(const Rule& rule) {
  ProfileRuleLinksCompanion link =
      linkCompanion(ProfileRuleLink{std::nullopt, rule.id, std::nullopt, std::nullopt});
  link.order = rule.order;
  return link;
}

// The values are bound in the order of ?1, ?2 and ?3 in the SELECT; swapping the two scenes would
// list the disabled rules as the added ones.
QList<Rule> RulesDao::readAddedRules(DatabaseConnection& connection, qint64 profileId) {
  return readLinkedRules(*connection.statement(
      kSelectAddedRules, {SqlValue(profileId), SqlValue(column_codecs::member(RuleScene::added)),
                          SqlValue(column_codecs::member(RuleScene::disabled))}));
}

QList<Rule> RulesDao::readGlobalRules(DatabaseConnection& connection) {
  return readLinkedRules(*connection.statement(kSelectGlobalRules));
}

QFuture<QList<Rule>> RulesDao::addedRulesQuery(qint64 profileId) {
  return database_.read([profileId](DatabaseConnection& connection) {
    return readAddedRules(connection, profileId);
  });
}

// The caller owns the returned watch. Its reader captures the profile id by value because it runs
// after this call has returned.
std::unique_ptr<DatabaseWatch> RulesDao::watchAddedRules(
    qint64 profileId, std::function<void(const QList<Rule>&)> onData,
    DatabaseWatch::ErrorHandler onError) {
  return std::make_unique<WatchedQuery<QList<Rule>>>(
      database_, kRuleTables,
      [profileId](DatabaseConnection& connection) { return readAddedRules(connection, profileId); },
      std::move(onData), std::move(onError));
}

QFuture<QList<Rule>> RulesDao::globalRulesQuery() { return database_.read(&readGlobalRules); }

std::unique_ptr<DatabaseWatch> RulesDao::watchGlobalRules(
    std::function<void(const QList<Rule>&)> onData, DatabaseWatch::ErrorHandler onError) {
  return std::make_unique<WatchedQuery<QList<Rule>>>(database_, kRuleTables, &readGlobalRules,
                                                     std::move(onData), std::move(onError));
}

QFuture<void> RulesDao::saveGlobalRule(const Rule& rule) {
  // The rows are made here and captured by value, since the rule reference may be gone when the
  // lambda runs.
  return database_.write([rule = ruleToCompanion(rule).columns(),
                          link = globalLinkCompanion(rule).columns(),
                          id = rule.id](DatabaseConnection& connection, TableChanges& changes) {
    // This has to be asked before the upsert below; after it the row exists in either case and a
    // new rule would pass for an edit.
    const bool isEdit =
        connection.statement(R"(SELECT 1 FROM "rules" WHERE "id" = ?)", {SqlValue(id)})
            ->executeStep();
    connection.upsert(database_schema::rules, rule);
    // An edit keeps the stored link, order key included; a new rule gets a fresh link.
    connection.upsert(
        database_schema::profileRuleMapping, link,
        isEdit ? DatabaseConnection::OnConflict::keep : DatabaseConnection::OnConflict::update);
    const TableChangeKind kind = isEdit ? TableChangeKind::update : TableChangeKind::insert;
    changes.report(DatabaseTable::rules, kind);
    changes.report(DatabaseTable::profileRuleMapping, kind);
  });
}

// Gives 0 when the rule has no global link, since this only updates and never creates one.
QFuture<int> RulesDao::setGlobalRuleOrder(const QString& orderKey, qint64 ruleId) {
  return database_.write([orderKey, ruleId](DatabaseConnection& connection, TableChanges& changes) {
    const int changed =
        connection.execute(R"(UPDATE "profile_rule_mapping" SET "order" = ? )"
                           R"(WHERE "profile_id" IS NULL AND "rule_id" = ? AND "scene" IS NULL)",
                           {SqlValue(orderKey), SqlValue(ruleId)});
    // Without a changed row nothing is reported, so watchers aren't told of a change that didn't
    // happen.
    if (changed > 0) changes.report(DatabaseTable::profileRuleMapping, TableChangeKind::update);
    return changed;
  });
}

QFuture<void> RulesDao::setGlobalRuleOrders(const QList<RuleOrderChange>& orders) {
  return database_.write([orders](DatabaseConnection& connection, TableChanges& changes) {
    // Counts over the whole batch, so many moved rules lead to one report. A rule without a global
    // link adds 0 and doesn't stop the rest; an empty list reports nothing.
    int changed = 0;
    for (const RuleOrderChange& change : orders)
      changed +=
          connection.execute(R"(UPDATE "profile_rule_mapping" SET "order" = ? )"
                             R"(WHERE "profile_id" IS NULL AND "rule_id" = ? AND "scene" IS NULL)",
                             {SqlValue(change.order), SqlValue(change.ruleId)});
    if (changed > 0) changes.report(DatabaseTable::profileRuleMapping, TableChangeKind::update);
  });
}

QFuture<int> RulesDao::deleteRulesByIds(const QSet<qint64>& ids) {
  // The ids travel as one JSON array, so ids 3 and 7 become [3,7] or [7,3]; a QSet has no fixed
  // order.
  Json keys = Json::array();
  for (const qint64 id : ids) keys.push_back(id);
  return deleteRowsById(database_, database_schema::rules, std::move(keys));
}

QFuture<void> RulesDao::restoreMigratedData(const QList<Profile>& profiles,
                                            const QList<Script>& scripts, const QList<Rule>& rules,
                                            const QList<ProfileRuleLink>& links) {
  // With nothing to restore, the tables are left alone and the caller gets a future that is
  // already finished. If just one list has entries, the others still go through: an empty script
  // list calls replaceAllRows with no rows and an empty key array.
  if (profiles.isEmpty() && scripts.isEmpty() && rules.isEmpty() && links.isEmpty()) {
    QPromise<void> nothing;
    nothing.start();
    nothing.finish();
    return nothing.future();
  }
  // Profiles need no key array because they are upserted one by one, and stored profiles outside
  // the list are not removed.
  QList<ColumnValues> profileRows;
  for (const Profile& profile : profiles)
    profileRows.append(ProfilesDao::profileToCompanion(profile).columns());
  auto scriptRows = rowsAndKeys(scripts, &ScriptsDao::scriptToCompanion,
                                [](const Script& script) { return script.id; });
  auto ruleRows =
      rowsAndKeys(rules, &RulesDao::ruleToCompanion, [](const Rule& rule) { return rule.id; });
  auto linkRows = rowsAndKeys(links, &RulesDao::linkCompanion, [](const ProfileRuleLink& link) {
    return linkKey(link).toStdString();
  });
  return database_.write([profileRows = std::move(profileRows), scriptRows = std::move(scriptRows),
                          ruleRows = std::move(ruleRows), linkRows = std::move(linkRows)](
                             DatabaseConnection& connection, TableChanges& changes) {
    // Profiles, scripts and rules are written before the links, so a restored link never goes in
    // ahead of the profile or rule it names.
    for (const ColumnValues& row : profileRows) connection.upsert(database_schema::profiles, row);
    changes.report(DatabaseTable::profiles, TableChangeKind::insert);
    connection.replaceAllRows(database_schema::scripts, scriptRows.first, scriptRows.second);
    reportReplaced(changes, DatabaseTable::scripts);
    connection.replaceAllRows(database_schema::rules, ruleRows.first, ruleRows.second);
    reportReplaced(changes, DatabaseTable::rules);
    connection.replaceAllRows(database_schema::profileRuleMapping, linkRows.first, linkRows.second);
    reportReplaced(changes, DatabaseTable::profileRuleMapping);
  });
}
