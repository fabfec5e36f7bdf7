/*
 * Edits the global rules in two steps: the new list goes to globalRulesProvider through show, then
 * the matching write goes to the rules DAO. putRule and deleteRules leave a failed write to
 * logWriteFailure, while reorderGlobalRules awaits its write and returns the failure as text. Each
 * edit starts from rulesOrEmpty, so one made while the provider has no value works on an empty
 * list.
 */
#include "profiles/global_rules_store.h"

#include <QCoroFuture>
#include <QFuture>
#include <algorithm>
#include <stdexcept>

#include "base/app_logger.h"
#include "model/setup_providers.h"
#include "profiles/app_database.h"
#include "profiles/order_keys.h"
#include "profiles/private/write_failure_log.h"
#include "profiles/rule_reorder.h"
#include "profiles/rules_dao.h"

namespace {

// A key above every key of the list; none when a stored key is not an order key.
std::optional<QString> keyAboveAll(const QList<Rule>& rules) {
  std::optional<QString> top;
  // Rules without a key are skipped. With "a1" and "a3" stored the new key is "a4"; with no key at
  // all top stays empty and the result is "a0".
  for (const Rule& rule : rules)
    if (rule.order && (!top || *top < *rule.order)) top = rule.order;
  try {
    return OrderKeys::orderKeyBetween(top, std::nullopt);
  } catch (const std::invalid_argument& failure) {
    appLog(QStringLiteral("A new rule is stored without an order key: ") +
               QString::fromUtf8(failure.what()),
           LogLevel::warning);
    return std::nullopt;
  }
}

}  // namespace

QList<Rule> GlobalRulesStore::rulesOrEmpty() const {
  return container_.read(globalRulesProvider).valueOr({});
}

void GlobalRulesStore::putRule(const Rule& rule) {
  QList<Rule> rules = rulesOrEmpty();
  const auto it = std::find_if(rules.begin(), rules.end(),
                               [&](const Rule& other) { return other.id == rule.id; });
  Rule stored = rule;
  if (it != rules.end()) {
    // The key passed in by the caller is ignored, so that editing a rule cannot move it.
    stored.order = it->order;
    *it = stored;
  } else {
    // The key must be taken from the list before the new rule joins it.
    stored.order = keyAboveAll(rules);
    rules.prepend(stored);
  }
  show(rules);
  logWriteFailure(database_.rulesDao().saveGlobalRule(stored), database_,
                  QStringLiteral("Saving a rule"));
}

void GlobalRulesStore::deleteRules(const QSet<qint64>& ids) {
  QList<Rule> rules = rulesOrEmpty();
  rules.removeIf([&](const Rule& rule) { return ids.contains(rule.id); });
  show(rules);
  logWriteFailure(database_.rulesDao().deleteRulesByIds(ids), database_,
                  QStringLiteral("Deleting rules"));
}

QCoro::Task<QString> GlobalRulesStore::reorderGlobalRules(qsizetype oldIndex, qsizetype newIndex) {
  RuleReorder reorder;
  try {
    reorder = planRuleReorder(rulesOrEmpty(), oldIndex, newIndex);
  } catch (const std::invalid_argument& failure) {
    co_return QString::fromUtf8(failure.what());
  }
  show(reorder.rules);
  QFuture<void> write = database_.rulesDao().setGlobalRuleOrders(reorder.changes);
  try {
    co_await write;
  } catch (const std::exception& failure) {
    co_return QString::fromUtf8(failure.what());
  }
  co_return QString();
}

void GlobalRulesStore::show(const QList<Rule>& rules) {
  container_.notifier(globalRulesProvider).setState(AsyncValue<QList<Rule>>::data(rules));
}
