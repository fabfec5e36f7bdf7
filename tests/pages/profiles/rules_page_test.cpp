/*
 * Runs the rules page and its edit dialog against a real database and provider container, acting
 * through clicks, keys and overlay answers. A change goes from the page to globalRulesProvider and
 * from there to the database, so tests compare two views: shownIds for the provider and storedIds
 * for the database. The provider may be ahead, which is why stored results are polled while some
 * shown ones are checked at once. Rules are saved before the page is pushed, and tests wait for
 * them to arrive before touching a row.
 */
#include <gtest/gtest.h>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>

#include "controls/form_field.h"
#include "controls/options_dialog.h"
#include "controls/selectable_list_tile.h"
#include "model/setup_providers.h"
#include "pages/profiles/rule_edit_dialog.h"
#include "pages/profiles/rules_page.h"
#include "profiles/rules_dao.h"
#include "profiles_pages_fixture.h"

namespace {

class RulesPageTest : public ProfilesPagesTest {
 protected:
  RulesPageTest() {
    // The callback does nothing. Holding the subscription is the point: the provider stays
    // listened to for the whole test, including before a page exists.
    keep = container.listen(globalRulesProvider, [](const auto&, const auto&) {});
  }

  RulesPage* showPage() {
    auto* page = new RulesPage(context, database);
    // The task carries the page's result, which exists once the page closes, so it is parked in a
    // member instead of being awaited here.
    pushing.emplace(navigator->pushPage(page));
    QCoreApplication::processEvents();
    return page;
  }

  // The rules as stored, ids in display order.
  QList<qint64> storedIds() {
    QList<qint64> ids;
    for (const Rule& rule : await(database.rulesDao().globalRulesQuery())) ids.append(rule.id);
    return ids;
  }

  // The rules as the provider holds them now. A provider that has no value yet counts as an empty
  // list, so a test that expects rows has to wait for them.
  QList<qint64> shownIds() {
    QList<qint64> ids;
    for (const Rule& rule : container.read(globalRulesProvider).valueOr({})) ids.append(rule.id);
    return ids;
  }

  // Handles pending events first, so that a change made just before is reflected. A widget that is
  // missing and one that is hidden both give false.
  static bool visible(QWidget* page, const QString& name) {
    QCoreApplication::processEvents();
    auto* widget = page->findChild<QWidget*>(name);
    return widget && widget->isVisible();
  }

  Subscription keep;
  std::optional<QCoro::Task<std::optional<QVariant>>> pushing;
};

TEST_F(RulesPageTest, EmptyStoreOffersOnlyAddAndNoRulesSection) {
  RulesPage* page = showPage();
  EXPECT_FALSE(visible(page, QStringLiteral("addedRules")));
  EXPECT_TRUE(visible(page, QStringLiteral("addRule")));
  EXPECT_FALSE(visible(page, QStringLiteral("selectAllRules")));
  EXPECT_FALSE(visible(page, QStringLiteral("deleteSelectedRules")));
  // No current profile: the original rules are the empty text.
  EXPECT_TRUE(waitUntil([&] { return visible(page, QStringLiteral("originalRulesEmpty")); }));
}

TEST_F(RulesPageTest, AddedRuleIsShownFirstAndStored) {
  await(database.rulesDao().saveGlobalRule(Rule{11, QStringLiteral("MATCH,DIRECT"), {}}));
  RulesPage* page = showPage();
  // The stored rule must have arrived first, because the count of two further down is checked
  // without waiting.
  ASSERT_TRUE(waitUntil([&] { return shownIds() == QList<qint64>{11}; }));
  click(page, QStringLiteral("addRule"));
  auto* dialog = topOverlay<RuleEditDialog>();
  ASSERT_NE(dialog, nullptr);
  QTest::keyClicks(dialog->findChild<FormField*>()->input(), QStringLiteral("example.com"));
  click(dialog, QStringLiteral("ruleConfirm"));
  // Not polled: the new rule has to be in the provider by the time the click has been processed.
  // The database is given time to follow.
  ASSERT_EQ(shownIds().size(), 2);
  EXPECT_EQ(container.read(globalRulesProvider).valueOr({}).first().value,
            QStringLiteral("DOMAIN,example.com,DIRECT"));
  EXPECT_TRUE(visible(page, QStringLiteral("addedRules")));
  ASSERT_TRUE(waitUntil([&] { return storedIds().size() == 2; }));
  EXPECT_EQ(storedIds().last(), 11) << "the new rule is keyed above the keyless one";
}

TEST_F(RulesPageTest, SelectionChangesTheActionsAndBackClearsItBeforeClosing) {
  await(database.rulesDao().saveGlobalRule(Rule{21, QStringLiteral("MATCH,DIRECT"), {}}));
  await(database.rulesDao().saveGlobalRule(Rule{22, QStringLiteral("GEOIP,CN,DIRECT"), {}}));
  RulesPage* page = showPage();
  ASSERT_TRUE(waitUntil([&] { return shownIds().size() == 2; }));
  auto* list = page->findChild<QListView*>(QStringLiteral("addedRules"));
  QCoreApplication::processEvents();
  // The row's rectangle comes from the list's layout, so events are processed before it is asked
  // for. The same rectangle serves both checkbox clicks.
  const QRect row = list->visualRect(list->model()->index(0, 0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    SelectableListTile::checkboxRect(row).center());
  EXPECT_TRUE(visible(page, QStringLiteral("deleteSelectedRules")));
  // One of two rows is selected, so the first click selects the other as well. The second click
  // finds both selected and clears them.
  click(page, QStringLiteral("selectAllRules"));
  click(page, QStringLiteral("selectAllRules"));
  EXPECT_FALSE(visible(page, QStringLiteral("deleteSelectedRules"))) << "all selected: cleared";

  // The selection is empty again at this point, so a row is selected anew to give the back action
  // something to clear.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    SelectableListTile::checkboxRect(row).center());
  navigator->back();
  EXPECT_TRUE(waitUntil([&] { return !visible(page, QStringLiteral("deleteSelectedRules")); }));
  // The first back was used up by the selection and the page is still there. The second one, with
  // nothing selected, closes it.
  EXPECT_EQ(navigator->depth(), 1);
  navigator->back();
  EXPECT_TRUE(waitUntil([&] { return navigator->depth() == 0; }));
}

TEST_F(RulesPageTest, DeletingAsksAndRemovesTheSelectedRules) {
  await(database.rulesDao().saveGlobalRule(Rule{31, QStringLiteral("MATCH,DIRECT"), {}}));
  RulesPage* page = showPage();
  ASSERT_TRUE(waitUntil([&] { return shownIds().size() == 1; }));
  auto* list = page->findChild<QListView*>(QStringLiteral("addedRules"));
  QTest::mouseClick(
      list->viewport(), Qt::LeftButton, {},
      SelectableListTile::checkboxRect(list->visualRect(list->model()->index(0, 0))).center());
  click(page, QStringLiteral("deleteSelectedRules"));
  // Declining leaves the rule and its selection in place, which is why the delete button can be
  // clicked again without selecting the row anew.
  answerTop(false);
  EXPECT_EQ(shownIds().size(), 1);
  click(page, QStringLiteral("deleteSelectedRules"));
  answerTop(true);
  // The provider drops the rule as soon as the answer is processed, while the database is polled.
  EXPECT_TRUE(shownIds().isEmpty());
  EXPECT_TRUE(waitUntil([&] { return storedIds().isEmpty(); }));
  EXPECT_TRUE(visible(page, QStringLiteral("addRule")));
}

TEST_F(RulesPageTest, AnUnreadableStoredLineIsReportedInsteadOfEdited) {
  RulesPage* page = showPage();
  // The line has no target after MATCH, so editing ends in a message. The route count of zero
  // shows that no dialog was opened for it.
  auto editing = page->editRule(Rule{41, QStringLiteral("MATCH"), {}});
  EXPECT_TRUE(waitUntil([&] { return !shownMessage().isEmpty(); }));
  EXPECT_EQ(overlay->routeCount(), 0);
}

// One drag in the list: the keys the rows start with, the move, and the order that must result. A
// row without a key has nullopt.
struct DropCase {
  const char* name;
  QList<std::optional<QString>> keys;  // of the rows from the top, ids 1, 2, 3...
  int from;
  // Counted before the row is taken out, as Qt's moveRows does: moving the first of three rows to
  // the end is 0 to 3, not 0 to 2.
  int to;            // as the list view reports the drop
  QList<int> order;  // the rows' starting positions, top to bottom after the drop
};

class RulesDropTest : public RulesPageTest, public testing::WithParamInterface<DropCase> {};

TEST_P(RulesDropTest, DroppedRowKeepsItsPlaceOnceStored) {
  const DropCase& drop = GetParam();
  for (qsizetype i = 0; i < drop.keys.size(); ++i) {
    const qint64 id = i + 1;
    // Rules are saved without a key, and a key is then set just for the rows that have one, so
    // both kinds can be mixed in one list.
    await(database.rulesDao().saveGlobalRule(Rule{id, QStringLiteral("MATCH,R%1").arg(id), {}}));
    if (drop.keys.at(i)) await(database.rulesDao().setGlobalRuleOrder(*drop.keys.at(i), id));
  }
  RulesPage* page = showPage();
  // Both views must agree before the move, since the expected order is built from the stored one
  // and compared with both.
  ASSERT_TRUE(waitUntil(
      [&] { return storedIds().size() == drop.keys.size() && shownIds() == storedIds(); }));
  const QList<qint64> initial = storedIds();
  QList<qint64> expected;
  // Cases name positions rather than ids, so they do not depend on how keyless rows are sorted.
  // With ids x, y, z from the top, the order 1, 2, 0 expects y, z, x.
  for (int position : drop.order) expected.append(initial.at(position));
  auto* list = page->findChild<QListView*>(QStringLiteral("addedRules"));
  // Calls the model directly with the arguments a finished drag would give, so no mouse movement
  // has to be simulated.
  ASSERT_TRUE(list->model()->moveRows({}, drop.from, 1, {}, drop.to));
  EXPECT_EQ(shownIds(), expected) << "shown at once";
  EXPECT_TRUE(waitUntil([&] { return storedIds() == expected; })) << "and stored";
  // Leaves time for a late update from the database, which could still put the rows back in
  // another order after the first match.
  spinFor(100ms);
  EXPECT_EQ(shownIds(), expected);
  EXPECT_EQ(shownMessage(), QString()) << "no error";
}

// Larger keys stand higher: a2 is above a1, and Zz is below a0 because capitals sort before small
// letters. In between_equal_keys the last row must land between two rows keyed a0, where no key
// fits strictly between its neighbours. In keyed_above_keyless it must land between a keyed row
// and a keyless one.
INSTANTIATE_TEST_SUITE_P(
    Keys, RulesDropTest,
    testing::Values(
        DropCase{"keyless_down", {std::nullopt, std::nullopt, std::nullopt}, 0, 3, {1, 2, 0}},
        DropCase{"keyless_up", {std::nullopt, std::nullopt, std::nullopt}, 2, 0, {2, 0, 1}},
        DropCase{"keyed_top_to_bottom", {QStringLiteral("a2"), QStringLiteral("a1")}, 0, 2, {1, 0}},
        DropCase{"keyed_bottom_to_top", {QStringLiteral("a2"), QStringLiteral("a1")}, 1, 0, {1, 0}},
        DropCase{"between_equal_keys",
                 {QStringLiteral("a0"), QStringLiteral("a0"), QStringLiteral("Zz")},
                 2,
                 1,
                 {0, 2, 1}},
        DropCase{"keyed_above_keyless",
                 {QStringLiteral("a1"), std::nullopt, std::nullopt},
                 2,
                 1,
                 {0, 2, 1}}),
    [](const testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

// Shows the edit dialog by itself, without the rules page, so the rule it returns can be read
// directly from the task.
class RuleDialogTest : public ProfilesPagesTest {
 protected:
  // The click must come before the wait, because the task finishes when the dialog closes. The
  // task is moved out, so it can be confirmed once per test.
  std::optional<Rule> confirm(RuleEditDialog* dialog, QCoro::Task<std::optional<Rule>>& result) {
    click(dialog, QStringLiteral("ruleConfirm"));
    return await(std::move(result));
  }
};

TEST_F(RuleDialogTest, NewRuleStartsAsDomainTowardsDirectAndPicksItsType) {
  auto* dialog = new RuleEditDialog(container, *overlay, std::nullopt);
  QCoro::Task<std::optional<Rule>> result = overlay->showDialog<Rule>(dialog, &window);
  EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("ruleAction"))->text(),
            QStringLiteral("DOMAIN"));
  EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("ruleTarget"))->currentText(),
            QStringLiteral("DIRECT"));
  click(dialog, QStringLiteral("ruleAction"));
  // The rule dialog is itself a route, so topOverlay does not wait here: the picker has to be on
  // top as soon as the click is processed.
  ASSERT_NE(topOverlay<OptionsDialog>(), nullptr);
  // The picker answers with a position in the list of selectable actions, not with the value of
  // the enum.
  answerTop(int(RuleEditForm::selectableRuleActions().indexOf(RuleAction::GEOIP)));
  EXPECT_TRUE(waitUntil([&] {
    return dialog->findChild<QPushButton*>(QStringLiteral("ruleAction"))->text() ==
           QStringLiteral("GEOIP");
  }));
  click(dialog, QStringLiteral("ruleAction"));
  ASSERT_NE(topOverlay<OptionsDialog>(), nullptr);
  overlay->topRoute()->dismiss();
  spinFor(50ms);
  EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("ruleAction"))->text(),
            QStringLiteral("GEOIP"))
      << "a dismissed picker keeps the type";
  QTest::keyClicks(dialog->findChild<FormField*>()->input(), QStringLiteral("CN"));
  click(dialog, QStringLiteral("noResolve"));
  const std::optional<Rule> rule = confirm(dialog, result);
  ASSERT_TRUE(rule);
  EXPECT_EQ(rule->value, QStringLiteral("GEOIP,CN,DIRECT,no-resolve"));
}

TEST_F(RuleDialogTest, EmptyFieldsKeepTheDialogOpen) {
  auto* dialog = new RuleEditDialog(container, *overlay, std::nullopt);
  QCoro::Task<std::optional<Rule>> result = overlay->showDialog<Rule>(dialog, &window);
  // The content is empty from the start, so clearing the target makes both fields invalid.
  dialog->findChild<QComboBox*>(QStringLiteral("ruleTarget"))->setCurrentText(QString());
  click(dialog, QStringLiteral("ruleConfirm"));
  spinFor(50ms);
  EXPECT_EQ(overlay->routeCount(), 1);
  EXPECT_TRUE(dialog->findChild<QLabel*>(QStringLiteral("ruleTargetError"))->isVisible());
  // The task is still pending while the dialog is open. Dismissing it lets the wait below end,
  // with no value.
  overlay->topRoute()->dismiss();
  EXPECT_FALSE(await(std::move(result))) << "dismissed: no rule";
}

}  // namespace
