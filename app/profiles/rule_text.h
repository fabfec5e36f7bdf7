#pragma once

#include <QString>

#include "model/parsed_rule.h"
#include "model/rule_action.h"

// Whether the type takes the options "src" and "no-resolve".
bool ruleTakesOptions(RuleAction action);

// The rule line: the type's text, the provider (RULE-SET) or the content, the sub-rule name
// (SUB-RULE) or the target, then "src" and "no-resolve" when on and the type takes options; all
// joined with ",".
QString ruleToText(const ParsedRule& rule);
