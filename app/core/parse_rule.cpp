/*
 * Splits the line at commas, sifts the options out, then reads the remaining parts from both ends,
 * so the middle may hold several or none.
 */
#include "core/parse_rule.h"

#include <QStringList>

#include "core/core_config_error.h"

ParsedRule parseRule(const QString& line) {
  const QStringList parts = line.split(u',');
  QStringList kept;
  kept.reserve(parts.size());
  ParsedRule rule;
  for (const QString& part : parts) {
    if (part == u"src")
      rule.src = true;
    else if (part == u"no-resolve")
      rule.noResolve = true;
    else
      kept.append(part);
  }
  if (kept.size() < 2)
    throw CoreConfigError(
        QStringLiteral("Cannot read the rule \"%1\": it needs a type and a target").arg(line));

  rule.ruleAction = enumFromWire<RuleAction>(kept.front()).value_or(RuleAction::DOMAIN);
  if (rule.ruleAction == RuleAction::SUB_RULE)
    rule.subRule = kept.back();
  else
    rule.ruleTarget = kept.back();
  // "AND,((NETWORK,UDP),(DST-PORT,443)),REJECT" keeps six parts, and the four between are joined
  // again as "((NETWORK,UDP),(DST-PORT,443))". With two parts, as in "MATCH,DIRECT", the payload
  // is empty.
  const QString payload = kept.mid(1, kept.size() - 2).join(u',');
  if (rule.ruleAction == RuleAction::RULE_SET)
    rule.ruleProvider = payload;
  else
    rule.content = payload;
  return rule;
}
