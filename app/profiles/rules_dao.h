#pragma once

#include <QFuture>
#include <QList>
#include <QSet>
#include <functional>
#include <memory>

#include "model/profile.h"
#include "model/profile_rule_link.h"
#include "model/rule.h"
#include "model/script.h"
#include "profiles/database_watch.h"
#include "profiles/profile_rule_links_companion.h"
#include "profiles/rule_order_change.h"
#include "profiles/rules_companion.h"

class AppDatabase;
class DatabaseConnection;

// Reads and writes of the rules and their links to profiles.
class RulesDao {
 public:
  explicit RulesDao(AppDatabase& database) : database_(database) {}

  static RulesCompanion ruleToCompanion(const Rule& rule);
  // The link's key, profile, rule and scene; its order is written as NULL.
  static ProfileRuleLinksCompanion linkCompanion(const ProfileRuleLink& link);
  // The global link of the rule, with the rule's order key.
  static ProfileRuleLinksCompanion globalLinkCompanion(const Rule& rule);

  // On the worker: the rules applying to one profile: global links first, then the profile's
  // added links, each by order key descending (links without one last); rules the profile
  // disabled are left out.
  static QList<Rule> readAddedRules(DatabaseConnection& connection, qint64 profileId);
  // On the worker: the rules linked to no profile, by order key descending, then by link key
  // descending.
  static QList<Rule> readGlobalRules(DatabaseConnection& connection);

  QFuture<QList<Rule>> addedRulesQuery(qint64 profileId);
  std::unique_ptr<DatabaseWatch> watchAddedRules(qint64 profileId,
                                                 std::function<void(const QList<Rule>&)> onData,
                                                 DatabaseWatch::ErrorHandler onError);
  QFuture<QList<Rule>> globalRulesQuery();
  std::unique_ptr<DatabaseWatch> watchGlobalRules(std::function<void(const QList<Rule>&)> onData,
                                                  DatabaseWatch::ErrorHandler onError);

  // Stores the rule and, for a new rule, its global link with the rule's order key; an edited
  // rule keeps its link and with it its stored order key.
  QFuture<void> saveGlobalRule(const Rule& rule);
  // Sets the order key of the rule's global link; the number of changed rows.
  QFuture<int> setGlobalRuleOrder(const QString& orderKey, qint64 ruleId);
  // Sets the order keys of the rules' global links in one transaction.
  QFuture<void> setGlobalRuleOrders(const QList<RuleOrderChange>& orders);
  // Deletes the rules, their links with them; the number of deleted rules.
  QFuture<int> deleteRulesByIds(const QSet<qint64>& ids);
  // Writes migrated data in one transaction: profiles inserted or updated; scripts, rules and
  // links each replacing their table's content. Any failure rolls all of it back.
  QFuture<void> restoreMigratedData(const QList<Profile>& profiles, const QList<Script>& scripts,
                                    const QList<Rule>& rules, const QList<ProfileRuleLink>& links);

 private:
  AppDatabase& database_;
};
