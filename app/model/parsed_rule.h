/*
 * Keeps the parts of a rule as separate values; until set, the texts are nullopt, the flags false
 * and the action DOMAIN.
 */
#pragma once

#include <QString>
#include <optional>

#include "model/rule_action.h"
#include "base/record.h"

// The structured form of one rule line.
struct ParsedRule {
  RuleAction ruleAction = RuleAction::DOMAIN;
  std::optional<QString> content;
  std::optional<QString> ruleTarget;
  std::optional<QString> ruleProvider;
  std::optional<QString> subRule;
  bool noResolve = false;
  bool src = false;

  QUORVANE_RECORD(ParsedRule, ruleAction, content, ruleTarget, ruleProvider, subRule, noResolve,
                  src)
};
