#pragma once

#include <QList>

#include "model/rule.h"
#include "profiles/rule_order_change.h"

// A move of one global rule: the list in its new order, with the keys it needs, and the keys to
// store. The moved rule always gets a key; neighbours without a key or with keys that leave no
// room are keyed again so that the stored order is the shown one.
struct RuleReorder {
  QList<Rule> rules;
  QList<RuleOrderChange> changes;
};

// The indices are those of a reorderable list: newIndex counts positions before the move, so a
// move downwards passes one more than the final position. Throws std::invalid_argument with a
// ready text for an index outside the list or a stored key that is not an order key.
RuleReorder planRuleReorder(QList<Rule> rules, qsizetype oldIndex, qsizetype newIndex);
