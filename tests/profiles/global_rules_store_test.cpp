/*
 * Checks that changes to the global rules show up in the provider's list at once and that the
 * database ends up in the same order. Each test lays out rules through the DAO, waits until the
 * provider has delivered them, calls the store, and compares the ids it reads back from the
 * provider, in most cases with a fresh query of the tables too. Higher order keys are listed
 * nearer the top, and rules without a key come below those with one. A reorder is awaited for its
 * error text, while puts and deletes are followed by polling the tables.
 */
#include <gtest/gtest.h>

#include "database_fixture.h"
#include "model/setup_providers.h"
#include "profiles/database_app_data_source.h"
#include "profiles/global_rules_store.h"
#include "profiles/rules_dao.h"

namespace {

using Key = std::optional<QString>;

QList<qint64> idsOf(const QList<Rule>& rules) {
  QList<qint64> ids;
  for (const Rule& rule : rules) ids.append(rule.id);
  return ids;
}

class GlobalRulesStoreTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    source_ = std::make_unique<DatabaseAppDataSource>(database());
    container_.setStartValue(appDataSourceProvider, source_.get());
    // The subscription is held in a member so that the provider is listened to for the whole test;
    // the listener itself does nothing.
    listening_ = container_.listen(globalRulesProvider, [](const auto&, const auto&) {});
    store_ = std::make_unique<GlobalRulesStore>(container_, database());
  }

  // Stores the rules as given, top to bottom; ids count down so that rules without a key are
  // listed in the given order too.
  void arrange(const QList<Key>& keys) {
    for (qsizetype i = 0; i < keys.size(); ++i) {
      // Three keys give the ids 3, 2 and 1 from top to bottom.
      const qint64 id = keys.size() - i;
      await(database().rulesDao().saveGlobalRule(
          Rule{id, QStringLiteral("DOMAIN,%1.test,DIRECT").arg(id), keys[i]}));
    }
    // The writes are done here, but the provider's list arrives later, so a store call without
    // this wait could meet a shorter list.
    ASSERT_TRUE(waitUntil([&] { return shown().size() == keys.size(); }));
  }
  // A list that is still loading or has failed reads as empty.
  QList<Rule> shown() { return container_.read(globalRulesProvider).valueOr({}); }
  QList<Rule> stored() { return await(database().rulesDao().globalRulesQuery()); }

  // Declared before the container, which holds a raw pointer to it, so the source is destroyed
  // after the container.
  std::unique_ptr<DatabaseAppDataSource> source_;
  ProviderContainer container_;
  Subscription listening_;
  std::unique_ptr<GlobalRulesStore> store_;
};

struct ReorderCase {
  const char* name;
  QList<Key> keys;  // top to bottom; the rule ids are keys.size() down to 1
  qsizetype from;
  // Counts positions before the move, so keys.size() means the bottom: moving index 0 to 3 in 4,
  // 3, 2, 1 puts rule 4 in front of rule 1.
  qsizetype to;
  QList<qint64> order;  // ids after the move
  Key movedKey;         // checked when given
};

class ReorderTest : public GlobalRulesStoreTest,
                    public ::testing::WithParamInterface<ReorderCase> {};

TEST_P(ReorderTest, StoredOrderIsTheShownOne) {
  const ReorderCase& c = GetParam();
  arrange(c.keys);
  const qint64 moved = c.keys.size() - c.from;
  EXPECT_EQ(await(store_->reorderGlobalRules(c.from, c.to)), QString());
  // Read without waiting, so the provider's list must already have the new order when the
  // reorder's result arrives.
  EXPECT_EQ(idsOf(shown()), c.order);
  EXPECT_EQ(idsOf(stored()), c.order);
  spinFor(100ms);
  EXPECT_EQ(idsOf(shown()), c.order);  // the delivered list keeps the order
  if (c.movedKey) {
    const QList<Rule> rules = stored();
    const auto it = std::find_if(rules.begin(), rules.end(),
                                 [&](const Rule& rule) { return rule.id == moved; });
    ASSERT_NE(it, rules.end());
    EXPECT_EQ(it->order, c.movedKey);
  }
}

const Key none;
const Key a0 = QStringLiteral("a0");
const Key a1 = QStringLiteral("a1");
const Key a2 = QStringLiteral("a2");

// The given keys show the rule for picking one: a move below a1 yields a0, a move above a2 yields
// a3, and the first key in a keyless list is a0. With equal neighbours no key fits between them,
// so BetweenEqualKeys checks the order alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReorderTest,
    ::testing::Values(
        ReorderCase{"KeylessToTop", {none, none, none}, 2, 0, {1, 3, 2}, a0},
        ReorderCase{"KeylessIntoTheMiddle", {none, none, none, none}, 0, 3, {3, 2, 4, 1}, none},
        ReorderCase{"KeylessToBottom", {none, none, none}, 0, 3, {2, 1, 3}, none},
        ReorderCase{"TopToBottom", {a2, a1}, 0, 2, {1, 2}, a0},
        ReorderCase{"BottomToTop", {a2, a1}, 1, 0, {1, 2}, QStringLiteral("a3")},
        ReorderCase{"BetweenEqualKeys", {a0, a0, none}, 2, 1, {3, 1, 2}, none},
        ReorderCase{"EqualKeysSwapped", {a1, a1, a1}, 2, 0, {1, 3, 2}, none},
        ReorderCase{"KeyedBelowKeyless", {a1, none, none}, 0, 3, {2, 1, 3}, none},
        ReorderCase{"KeylessAboveKeyed", {a1, none}, 1, 0, {1, 2}, a2},
        ReorderCase{"BetweenKeyedAndKeyless", {a2, a1, none, none}, 3, 1, {4, 1, 3, 2}, none},
        ReorderCase{"InPlace", {a2, a1, a0}, 1, 1, {3, 2, 1}, none}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlobalRulesStoreTest, AMoveOutsideTheListIsReportedAndChangesNothing) {
  arrange({a1, a0});
  // Two rules have the indexes 0 and 1, so 2 is the first source index out of range.
  const QString error = await(store_->reorderGlobalRules(2, 0));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(idsOf(shown()), (QList<qint64>{2, 1}));
}

TEST_F(GlobalRulesStoreTest, NewRulesGoFirstAndEditsKeepTheirPlace) {
  arrange({a2, none});
  store_->putRule(Rule{7, QStringLiteral("MATCH,DIRECT"), std::nullopt});
  EXPECT_EQ(idsOf(shown()), (QList<qint64>{7, 2, 1}));
  ASSERT_TRUE(waitUntil([&] { return idsOf(stored()) == QList<qint64>{7, 2, 1}; }));

  // The edit comes without an order key, yet rule 2 has to keep its stored a2 and with it the
  // second place.
  store_->putRule(Rule{2, QStringLiteral("DOMAIN,edited.test,DIRECT"), std::nullopt});
  EXPECT_EQ(idsOf(shown()), (QList<qint64>{7, 2, 1}));
  // Waits for the text, because the ids alone would match before the edit is written.
  ASSERT_TRUE(waitUntil([&] {
    const QList<Rule> rules = stored();
    return rules.size() == 3 && rules[1].value == QStringLiteral("DOMAIN,edited.test,DIRECT");
  }));
  EXPECT_EQ(idsOf(stored()), (QList<qint64>{7, 2, 1}));
  EXPECT_EQ(stored()[1].order, a2);
}

TEST_F(GlobalRulesStoreTest, DeleteRemovesAtOnceAndFromTheTables) {
  arrange({a1, a0, none});
  store_->deleteRules({3, 1});
  EXPECT_EQ(idsOf(shown()), QList<qint64>{2});
  ASSERT_TRUE(waitUntil([&] { return idsOf(stored()) == QList<qint64>{2}; }));
  // The links of the deleted rules must go too, which leaves the one of rule 2.
  EXPECT_EQ(count("SELECT COUNT(*) FROM profile_rule_mapping"), 1);
  store_->deleteRules({});
  spinFor(50ms);
  EXPECT_EQ(idsOf(stored()), QList<qint64>{2});
}

}  // namespace
