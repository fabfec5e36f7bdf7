#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "model/rule.h"
#include "model/rule_action.h"

// The fields of the rule editor dialog, their checks and the rule "Confirm" makes.
class RuleEditForm {
 public:
  // Every type but MATCH, RULE_SET and SUB_RULE, in declaration order.
  static QList<RuleAction> selectableRuleActions();
  // "DIRECT", "REJECT", "MATCH", then the proxy groups.
  static QStringList targetEntries(const QStringList& groupNames);

  // A new rule starts as DOMAIN towards the first group (or "DIRECT"); an existing one from its
  // parsed line.
  RuleEditForm(std::optional<Rule> rule, const QStringList& groupNames);

  bool isNew() const { return !rule_; }
  bool showsOptions() const;

  // Checks both fields (texts of blanks pass); the rule, or none with the field errors set.
  std::optional<Rule> submit(const std::function<qint64()>& nextId);

  RuleAction action = RuleAction::DOMAIN;
  QString content;
  QString target;
  bool noResolve = false;
  bool src = false;
  QString contentError;
  QString targetError;

 private:
  std::optional<Rule> rule_;
};
