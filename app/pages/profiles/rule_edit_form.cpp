/*
 * Translates between a stored rule line and the separate fields of the editor. The constructor
 * parses the line into the fields, and submit checks them and writes a line again, keeping the
 * identity of the rule it started from.
 */
#include "pages/profiles/rule_edit_form.h"

#include "core/parse_rule.h"
#include "l10n/message_catalogue.h"
#include "profiles/rule_text.h"

QList<RuleAction> RuleEditForm::selectableRuleActions() {
  QList<RuleAction> actions;
  for (const auto& entry : EnumTraits<RuleAction>::entries)
    if (entry.value != RuleAction::MATCH && entry.value != RuleAction::RULE_SET &&
        entry.value != RuleAction::SUB_RULE)
      actions.append(entry.value);
  return actions;
}

QStringList RuleEditForm::targetEntries(const QStringList& groupNames) {
  return QStringList{QStringLiteral("DIRECT"), QStringLiteral("REJECT"), QStringLiteral("MATCH")} +
         groupNames;
}

RuleEditForm::RuleEditForm(std::optional<Rule> rule, const QStringList& groupNames)
    : rule_(std::move(rule)) {
  if (!rule_) {
    target = groupNames.isEmpty() ? QStringLiteral("DIRECT") : groupNames.first();
    return;
  }
  const ParsedRule parsed = parseRule(rule_->value);
  action = parsed.ruleAction;
  // A RULE_SET line carries its content as the provider name and a SUB_RULE line its target as the
  // sub-rule name; submit writes them back the same way. A missing part becomes empty text, which
  // submit then refuses.
  content =
      (action == RuleAction::RULE_SET ? parsed.ruleProvider : parsed.content).value_or(QString());
  target =
      (action == RuleAction::SUB_RULE ? parsed.subRule : parsed.ruleTarget).value_or(QString());
  noResolve = parsed.noResolve;
  src = parsed.src;
}

bool RuleEditForm::showsOptions() const { return ruleTakesOptions(action); }

std::optional<Rule> RuleEditForm::submit(const std::function<qint64()>& nextId) {
  const AppMessages& texts = appMessages();
  // Both checks run before the return, so two empty fields are reported together.
  contentError = content.isEmpty() ? texts.emptyTip(texts.content()) : QString();
  targetError = target.isEmpty() ? texts.emptyTip(texts.ruleTarget()) : QString();
  if (!contentError.isEmpty() || !targetError.isEmpty()) return std::nullopt;
  ParsedRule parsed;
  parsed.ruleAction = action;
  parsed.content = content;
  if (action == RuleAction::RULE_SET) parsed.ruleProvider = content;
  parsed.ruleTarget = target;
  if (action == RuleAction::SUB_RULE) parsed.subRule = target;
  parsed.noResolve = noResolve;
  parsed.src = src;
  const QString line = ruleToText(parsed);
  // An id is drawn only for a new rule that passed the checks; an edited one keeps its id and
  // order.
  if (!rule_) return Rule{nextId(), line, std::nullopt};
  return Rule{rule_->id, line, rule_->order};
}
