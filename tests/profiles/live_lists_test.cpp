/*
 * Follows lists from the database's tables through watched queries to the providers and their
 * listeners. A committed write reports its table, the watch reads the rows again, and a listener
 * hears of it when the result differs from what it had. Notifiers such as those for profiles and
 * scripts also change their list in memory first, so the tests check that the later delivery from
 * the table neither repeats nor undoes that change. Failing reads are forced by changing the
 * database with raw SQL and then reporting the table by hand.
 */
#include <gtest/gtest.h>

#include "database_fixture.h"
#include "model/proxy_providers.h"
#include "model/settings_providers.h"
#include "model/setup_providers.h"
#include "profiles/database_app_data_source.h"
#include "profiles/profiles_dao.h"
#include "profiles/rules_dao.h"
#include "profiles/scripts_dao.h"

namespace {

// The time depends on the id alone, so two scripts with the same id and different labels differ in
// nothing but the label.
Script script(qint64 id, const char* label) {
  return Script{id, QString::fromUtf8(label), QDateTime::fromSecsSinceEpoch(1700000000 + id)};
}

// Lists delivered by the database's watched queries, through the providers.
class LiveLists : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    source_ = std::make_unique<DatabaseAppDataSource>(database());
    container.setStartValue(appDataSourceProvider, source_.get());
  }

  // A committed write that changes no row but reports the table, so its watches read again.
  void touch(DatabaseTable table) {
    await(database().write([table](DatabaseConnection&, TableChanges& changes) {
      changes.report(table, TableChangeKind::update);
    }));
  }

  // Listens to the provider and waits for its first list, which may come before the listener
  // is in place; heard then begins with that list.
  template <typename P>
  Subscription record(const P& provider, QList<typename P::Value>& heard) {
    // The listener keeps a reference to heard, so the caller's list must outlive the returned
    // subscription; the tests declare the list first.
    Subscription subscription =
        container.listen(provider, [&heard](const auto&, const auto& next) { heard.append(next); });
    EXPECT_TRUE(waitUntil([&] { return container.read(provider).value.has_value(); }));
    // Heard is empty here when the list was there before the listener, which is told of later
    // changes but not of that one.
    if (heard.isEmpty()) heard.append(container.read(provider));
    return subscription;
  }

  // Must outlive the container, which is given a raw pointer to it.
  std::unique_ptr<DatabaseAppDataSource> source_;
  ProviderContainer container;
};

TEST_F(LiveLists, ProfilesStreamDeliversEachRealChangeOnceAndKeepsItsListOnFailure) {
  QList<AsyncValue<QList<Profile>>> heard;
  Subscription sub = record(profilesStreamProvider, heard);
  ASSERT_EQ(heard.size(), 1);
  EXPECT_EQ(heard[0], AsyncValue<QList<Profile>>::data({}));

  await(database().profilesDao().upsertProfile(makeProfile(2, {}, 1)));
  ASSERT_TRUE(waitUntil([&] { return heard.size() == 2; }));
  EXPECT_EQ(heard[1].value, QList<Profile>{makeProfile(2, {}, 1)});
  await(database().profilesDao().upsertProfile(makeProfile(1, {}, 0)));
  ASSERT_TRUE(waitUntil([&] { return heard.size() == 3; }));
  // Profile 1 was written last but has order 0, so it comes before profile 2 with order 1.
  EXPECT_EQ(heard[2].value, (QList<Profile>{makeProfile(1, {}, 0), makeProfile(2, {}, 1)}));

  touch(DatabaseTable::profiles);  // read again, the same rows: no change
  spinFor(100ms);
  EXPECT_EQ(heard.size(), 3);

  // Raw SQL reports no change, so the watch notices the bad value when touch makes it read again.
  rawConnection().exec("UPDATE profiles SET overwrite_type = 'other' WHERE id = 2");
  touch(DatabaseTable::profiles);
  ASSERT_TRUE(waitUntil([&] { return heard.size() == 4; }));
  EXPECT_TRUE(heard[3].hasError());
  EXPECT_TRUE(heard[3].error.contains(QStringLiteral("overwrite_type")))
      << heard[3].error.toStdString();
  // The error comes along with the last good list instead of replacing it.
  EXPECT_EQ(container.read(profilesStreamProvider).value, heard[2].value);
}

TEST_F(LiveLists, ProfilesListFollowsTheTable) {
  await(database().profilesDao().upsertProfile(makeProfile(1, {}, 5)));
  ASSERT_TRUE(waitUntil([&] { return container.read(profilesProvider).size() == 1; }));

  // Written with index orders; the list takes the stored orders once the table delivers them.
  container.notifier(profilesProvider).setProfiles({makeProfile(3, {}, 9), makeProfile(1, {}, 5)});
  // Read at once, this is still the list as it was given. The table stores the positions instead,
  // so 9 and 5 become 0 and 1.
  EXPECT_EQ(container.read(profilesProvider)[0].order, 9);
  const QList<Profile> stored{makeProfile(3, {}, 0), makeProfile(1, {}, 1)};
  EXPECT_TRUE(waitUntil([&] { return container.read(profilesProvider) == stored; }));
}

TEST_F(LiveLists, AReadMadeBeforeAWriteDoesNotUndoIt) {
  QList<QList<Profile>> lists;
  Subscription sub = container.listen(
      profilesProvider, [&](const auto&, const QList<Profile>& next) { lists.append(next); });
  // The first, empty list has to be in before the writes start, so that the lists recorded below
  // come from the writes.
  ASSERT_TRUE(waitUntil([&] { return container.read(profilesStreamProvider).hasData(); }));
  // The second profile is put while the read caused by the first write is on its way.
  bool putSecond = false;
  QObject::connect(&database(), &AppDatabase::tablesChanged, &database(), [&] {
    // Lets the first report through and stops the later ones. The flag is set before the put, as
    // the second write reports the table again and would otherwise cause another put.
    if (std::exchange(putSecond, true)) return;
    container.notifier(profilesProvider).putProfile(makeProfile(2));
  });
  container.notifier(profilesProvider).putProfile(makeProfile(1));
  const QList<Profile> both{makeProfile(1), makeProfile(2)};
  ASSERT_TRUE(waitUntil([&] { return await(database().profilesDao().profilesQuery()) == both; }));
  spinFor(100ms);
  // A stale read would add a list without profile 2 between or after these two.
  EXPECT_EQ(lists, (QList<QList<Profile>>{{makeProfile(1)}, both}));
}

TEST_F(LiveLists, ScriptsChangeAtOnceAndInTheTable) {
  await(database().scriptsDao().upsertScript(script(1, "one")));
  QList<AsyncValue<QList<Script>>> heard;
  Subscription sub = record(scriptsProvider, heard);
  ASSERT_EQ(heard.size(), 1);
  EXPECT_EQ(heard[0].value, QList<Script>{script(1, "one")});

  ScriptsNotifier& scripts = container.notifier(scriptsProvider);
  scripts.putScript(script(2, "two"));
  scripts.putScript(script(1, "renamed"));
  const QList<Script> expected{script(1, "renamed"), script(2, "two")};
  EXPECT_EQ(scripts.scriptsOrEmpty(), expected);
  EXPECT_TRUE(
      waitUntil([&] { return await(database().scriptsDao().scriptsQuery()) == expected; }));
  spinFor(100ms);
  // One for the first list and one for each of the two puts.
  EXPECT_EQ(heard.size(), 3);  // the table's fresh lists equal what the notifier already holds

  scripts.removeStoredScript(1);
  EXPECT_TRUE(waitUntil(
      [&] { return await(database().scriptsDao().scriptsQuery()) == QList{script(2, "two")}; }));

  rawConnection().exec(R"(DROP TABLE "scripts")");
  // The table is gone, so the read that this causes fails.
  touch(DatabaseTable::scripts);
  spinFor(100ms);
  // The fourth list came from the removal above.
  EXPECT_EQ(heard.size(), 4);  // a failure keeps the list, so listeners hear nothing
  EXPECT_TRUE(container.read(scriptsProvider).hasError());
  EXPECT_EQ(scripts.scriptsOrEmpty(), QList{script(2, "two")});
}

TEST_F(LiveLists, ScriptsTableFailingFromTheStartReportsNothing) {
  await(database().scriptsDao().scriptsQuery());  // makes the schema
  rawConnection().exec(R"(DROP TABLE "scripts")");
  int reports = 0;
  Subscription sub = container.listen(scriptsProvider, [&](auto&, auto&) { ++reports; });
  // Polls the state itself, since the listener is not called for a failure without a list.
  EXPECT_TRUE(waitUntil([&] { return container.read(scriptsProvider).hasError(); }));
  EXPECT_EQ(reports, 0);
  EXPECT_TRUE(container.notifier(scriptsProvider).scriptsOrEmpty().isEmpty());
}

TEST_F(LiveLists, RulesStreamsDeliverFreshLists) {
  RulesDao& rules = database().rulesDao();
  const Rule global{5, QStringLiteral("DOMAIN,a.test,DIRECT"), {}};
  const Rule added{6, QStringLiteral("DOMAIN,b.test,REJECT"), {}};
  // Sets up profile 1 and rule 6, which is linked to that profile and is therefore missing from
  // the global list.
  await(rules.restoreMigratedData({makeProfile(1)}, {}, {added},
                                   {ProfileRuleLink{1, 6, RuleScene::added, {}}}));
  QList<AsyncValue<QList<Rule>>> globalLists, addedLists;
  Subscription globalSub = record(globalRulesProvider, globalLists);
  Subscription addedSub = record(addedRuleStreamProvider(1), addedLists);
  ASSERT_EQ(globalLists.size(), 1);
  ASSERT_EQ(addedLists.size(), 1);
  EXPECT_EQ(globalLists[0].value, QList<Rule>{});
  EXPECT_EQ(addedLists[0].value, QList<Rule>{added});

  await(rules.saveGlobalRule(global));
  ASSERT_TRUE(waitUntil([&] { return globalLists.size() == 2 && addedLists.size() == 2; }));
  EXPECT_EQ(globalLists[1].value, QList<Rule>{global});
  // A profile's list holds the global rules as well, in front of its own, so one write reaches
  // both streams.
  EXPECT_EQ(addedLists[1].value, (QList<Rule>{global, added}));
}

TEST_F(LiveLists, SetupStateWaitsForTheStoredScriptAndRules) {
  await(database().scriptsDao().upsertScript(script(7, "Rewrite")));
  Profile profile = makeProfile(1);
  profile.scriptId = 7;
  await(database().profilesDao().upsertProfile(profile));
  container.notifier(currentProfileIdProvider).setState(1);
  Subscription sub = container.listen(currentSetupStateProvider, [](auto&, auto&) {});
  // The profile refers to script 7, which has not been read from the table yet, so there is no
  // state to give.
  EXPECT_EQ(container.read(currentSetupStateProvider), std::nullopt);
  ASSERT_TRUE(waitUntil([&] {
    const std::optional<SetupState> state = container.read(currentSetupStateProvider);
    return state && state->script;
  }));
  EXPECT_EQ(container.read(currentSetupStateProvider)->script, script(7, "Rewrite"));

  container.notifier(scriptsProvider).putScript(script(7, "Edited"));
  // There is no wait, so the edit must reach the setup state from memory and not by way of the
  // table.
  EXPECT_EQ(container.read(currentSetupStateProvider)->script, script(7, "Edited"));
}

}  // namespace
