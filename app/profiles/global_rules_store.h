#pragma once

#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QString>

#include "model/rule.h"

class ProviderContainer;
class AppDatabase;

// The writes of the global rules: each replaces the list of globalRulesProvider at once and
// then writes to the rules tables; the watched list then shows what was stored.
class GlobalRulesStore {
 public:
  GlobalRulesStore(ProviderContainer& container, AppDatabase& database)
      : container_(container), database_(database) {}

  QList<Rule> rulesOrEmpty() const;
  // Replaces the rule with the same id in place (its key kept), or puts a new rule first with a
  // key above every other.
  void putRule(const Rule& rule);
  void deleteRules(const QSet<qint64>& ids);
  // Moves a rule (indices as in planRuleReorder) and stores the keys the move needs; the error
  // text when that fails, empty otherwise. A refused move leaves the list as it was.
  QCoro::Task<QString> reorderGlobalRules(qsizetype oldIndex, qsizetype newIndex);

 private:
  void show(const QList<Rule>& rules);

  ProviderContainer& container_;
  AppDatabase& database_;
};
