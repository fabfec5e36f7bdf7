/*
 * Drives RuleEditForm without widgets: a form is built from a stored rule or from nothing, its
 * public fields are changed, and submit either returns the finished rule or leaves an error text
 * beside each empty field.
 */
#include <gtest/gtest.h>

#include "pages/profiles/rule_edit_form.h"

namespace {

// Stands in for the id source that submit takes. The 42 appears in a new rule, while an edited
// rule keeps its own id.
const auto fixedId = [] { return qint64(42); };

TEST(RuleEditForm, NewRuleStartsTowardsTheFirstGroup) {
  EXPECT_EQ(RuleEditForm(std::nullopt, {QStringLiteral("Proxy")}).target, QStringLiteral("Proxy"));
  RuleEditForm form(std::nullopt, {});
  EXPECT_TRUE(form.isNew());
  EXPECT_EQ(form.action, RuleAction::DOMAIN);
  EXPECT_EQ(form.target, QStringLiteral("DIRECT"));
  EXPECT_EQ(RuleEditForm::selectableRuleActions().size(), 30);
  EXPECT_FALSE(RuleEditForm::selectableRuleActions().contains(RuleAction::MATCH));
}

TEST(RuleEditForm, EmptyFieldsAreRefusedBlanksPass) {
  RuleEditForm form(std::nullopt, {});
  form.target.clear();
  EXPECT_FALSE(form.submit(fixedId));
  EXPECT_EQ(form.contentError, QStringLiteral("Content cannot be empty"));
  EXPECT_EQ(form.targetError, QStringLiteral("Rule target cannot be empty"));
  // A single space counts as filled in and is written to the line untrimmed.
  form.content = QStringLiteral(" ");
  form.target = QStringLiteral(" ");
  const std::optional<Rule> rule = form.submit(fixedId);
  ASSERT_TRUE(rule);
  EXPECT_EQ(*rule, (Rule{42, QStringLiteral("DOMAIN, , "), std::nullopt}));
}

TEST(RuleEditForm, EditKeepsIdAndKeyAndReadsTheLine) {
  const Rule stored{7, QStringLiteral("IP-CIDR,10.0.0.0/8,Proxy,no-resolve"), QStringLiteral("a1")};
  RuleEditForm form(stored, {});
  EXPECT_EQ(form.action, RuleAction::IP_CIDR);
  EXPECT_EQ(form.content, QStringLiteral("10.0.0.0/8"));
  EXPECT_TRUE(form.noResolve && form.showsOptions());
  // Switched on after no-resolve was read, yet written before it: the form fixes the order of the
  // options.
  form.src = true;
  EXPECT_EQ(
      form.submit(fixedId),
      (Rule{7, QStringLiteral("IP-CIDR,10.0.0.0/8,Proxy,src,no-resolve"), QStringLiteral("a1")}));
}

}  // namespace
