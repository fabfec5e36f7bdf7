#include "profiles/rule_reorder.h"

#include <stdexcept>

#include "profiles/order_keys.h"

namespace {

// The first rule at or below from, other than the moved one, that has no key; rules without
// a key are listed after every keyed one, so those from there down need no key unless the
// moved rule lands among them.
qsizetype firstKeyless(const QList<Rule>& rules, qsizetype moved) {
  for (qsizetype i = 0; i < rules.size(); ++i)
    if (i != moved && !rules[i].order) return i;
  return rules.size();
}

}  // namespace

RuleReorder planRuleReorder(QList<Rule> rules, qsizetype oldIndex, qsizetype newIndex) {
  if (oldIndex < 0 || oldIndex >= rules.size() || newIndex < 0 || newIndex > rules.size())
    throw std::invalid_argument("The rule to move is not in the list");
  const Rule moved = rules.takeAt(oldIndex);
  const qsizetype target = oldIndex < newIndex ? newIndex - 1 : newIndex;
  rules.insert(target, moved);

  const qsizetype keyless = firstKeyless(rules, target);
  const qsizetype bottom = target < keyless ? keyless - 1 : rules.size() - 1;
  RuleReorder reorder;
  // Bottom-up: a rule keeps its key while that key is above the one below it; otherwise it gets
  // a key between the one below and, when it still fits, the key of the rule above.
  std::optional<QString> below;
  for (qsizetype i = bottom; i >= 0; --i) {
    Rule& rule = rules[i];
    if (i != target && rule.order && (!below || *below < *rule.order)) {
      below = rule.order;
      continue;
    }
    std::optional<QString> above = i > 0 && i - 1 != target ? rules[i - 1].order : std::nullopt;
    if (above && below && !(*below < *above)) above.reset();
    rule.order = OrderKeys::orderKeyBetween(below, above);
    below = rule.order;
    reorder.changes.append(RuleOrderChange{rule.id, *rule.order});
  }
  reorder.rules = std::move(rules);
  return reorder;
}
