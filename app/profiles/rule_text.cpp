/*
 * Builds the comma-joined text of a rule from its parsed fields, choosing by action which fields
 * fill the second and third place.
 */
#include "profiles/rule_text.h"

#include <QStringList>

bool ruleTakesOptions(RuleAction action) {
  switch (action) {
    case RuleAction::GEOIP:
    case RuleAction::IP_ASN:
    case RuleAction::SRC_IP_ASN:
    case RuleAction::IP_CIDR:
    case RuleAction::IP_CIDR6:
    case RuleAction::IP_SUFFIX:
    case RuleAction::RULE_SET:
      return true;
    default:
      return false;
  }
}

QString ruleToText(const ParsedRule& rule) {
  QStringList parts{enumToWire(rule.ruleAction)};
  // A missing value still adds an empty part, so later parts keep their place: no content and
  // target T gives the action's text followed by ",,T".
  parts << (rule.ruleAction == RuleAction::RULE_SET ? rule.ruleProvider : rule.content)
               .value_or(QString());
  parts << (rule.ruleAction == RuleAction::SUB_RULE ? rule.subRule : rule.ruleTarget)
               .value_or(QString());
  if (ruleTakesOptions(rule.ruleAction)) {
    if (rule.src) parts << QStringLiteral("src");
    if (rule.noResolve) parts << QStringLiteral("no-resolve");
  }
  return parts.join(u',');
}
