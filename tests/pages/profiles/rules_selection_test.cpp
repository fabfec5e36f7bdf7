/*
 * Checks that the selection lives in the container under a page's key, so two pages sharing one
 * container do not affect each other.
 */
#include <gtest/gtest.h>

#include "pages/profiles/rules_selection.h"
#include "state/provider_container.h"

namespace {

TEST(RulesSelection, ToggleSelectAllAndBack) {
  ProviderContainer container;
  RulesSelection selection(container, QStringLiteral("page-1"));
  RulesSelection other(container, QStringLiteral("page-2"));
  const QList<Rule> rules{Rule{1, QStringLiteral("a"), {}}, Rule{2, QStringLiteral("b"), {}}};

  selection.toggle(1);
  EXPECT_EQ(selection.selected(), QSet<qint64>{1});
  EXPECT_TRUE(other.isEmpty());  // each page has its own selection
  // Rule 1 is selected already, so this adds rule 2. Called again with both selected, it empties
  // the set.
  selection.toggleSelectAll(rules);
  EXPECT_EQ(selection.selected(), (QSet<qint64>{1, 2}));
  selection.toggleSelectAll(rules);
  EXPECT_TRUE(selection.isEmpty());

  selection.toggle(2);
  EXPECT_FALSE(selection.allowBack());  // the first back clears
  EXPECT_TRUE(selection.isEmpty());
  EXPECT_TRUE(selection.allowBack());
}

}  // namespace
