/*
 * Runs the profile database and its DAOs against real SQLite files. A test reaches the tables
 * through database(), which builds the object on first use, and awaits the results; a second,
 * plain connection arranges rows or reads what was stored. To damage or reopen the file, a test
 * first calls closeDatabase(), which ends the database's own connection. The cases cover the
 * schema, recovery from unusable files, stored forms of values, the order and links of rules,
 * imports that succeed or fail as a whole, and watched queries.
 */
#include "profiles/app_database.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <functional>

#include "database_fixture.h"
#include "disk_faults.h"
#include "profiles/database_error.h"
#include "profiles/database_watch.h"
#include "profiles/profiles_companion.h"
#include "profiles/profiles_dao.h"
#include "profiles/rules_dao.h"
#include "profiles/scripts_dao.h"

namespace {

// One column of every schema entry (tables and index), in creation order.
QStringList schemaColumn(SQLite::Database& connection, const char* column) {
  // The column name is joined into the text because SQLite cannot bind identifiers as parameters.
  // Names that begin with sqlite_ are left out, since SQLite adds an index of its own for the TEXT
  // primary key of profile_rule_mapping.
  SQLite::Statement rows(connection, std::string("SELECT ") + column +
                                         " FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' "
                                         "ORDER BY rowid");
  QStringList values;
  while (rows.executeStep()) values << QString::fromStdString(rows.getColumn(0).getString());
  return values;
}

QStringList schemaEntities(SQLite::Database& connection) {
  return schemaColumn(connection, "name");
}

TEST_F(DatabaseTest, FirstStatementCreatesSchemaAndReopeningKeepsIt) {
  AppDatabase& db = database();
  EXPECT_FALSE(QFile::exists(path()));  // making the object does no input or output
  EXPECT_TRUE(await(db.profilesDao().profilesQuery()).isEmpty());
  await(db.profilesDao().upsertProfile(makeProfile(1)));
  closeDatabase();

  SQLite::Database raw = rawConnection();
  EXPECT_EQ(schemaEntities(raw), (QStringList{"profiles", "scripts", "rules",
                                              "profile_rule_mapping", "idx_profile_scene_order"}));
  EXPECT_EQ(raw.execAndGet("PRAGMA user_version").getInt(), 1);
  // Files made by other installs hold these exact table definitions.
  EXPECT_EQ(
      schemaColumn(raw, "sql"),
      (QStringList{
          R"(CREATE TABLE "profiles" ("id" INTEGER NOT NULL, "label" TEXT NOT NULL, )"
          R"("current_group_name" TEXT NULL, "url" TEXT NOT NULL, "last_update_date" INTEGER NULL, )"
          R"("overwrite_type" TEXT NOT NULL, "script_id" INTEGER NULL, )"
          R"("auto_update_duration_millis" INTEGER NOT NULL, "subscription_info" TEXT NULL, )"
          R"("auto_update" INTEGER NOT NULL CHECK ("auto_update" IN (0, 1)), )"
          R"("selected_map" TEXT NOT NULL, "unfold_set" TEXT NOT NULL, "order" INTEGER NULL, )"
          R"(PRIMARY KEY ("id")))",
          R"(CREATE TABLE "scripts" ("id" INTEGER NOT NULL, "label" TEXT NOT NULL, )"
          R"("last_update_time" INTEGER NOT NULL, PRIMARY KEY ("id")))",
          R"(CREATE TABLE "rules" ("id" INTEGER NOT NULL, "value" TEXT NOT NULL, )"
          R"(PRIMARY KEY ("id")))",
          R"(CREATE TABLE "profile_rule_mapping" ("id" TEXT NOT NULL, )"
          R"("profile_id" INTEGER NULL REFERENCES profiles (id) ON DELETE CASCADE, )"
          R"("rule_id" INTEGER NOT NULL REFERENCES rules (id) ON DELETE CASCADE, )"
          R"("scene" TEXT NULL, "order" TEXT NULL, PRIMARY KEY ("id")))",
          R"(CREATE INDEX idx_profile_scene_order ON "profile_rule_mapping" )"
          R"(("profile_id", "scene", "order"))"}));
  EXPECT_EQ(QFile::permissions(path()) & (QFile::ReadGroup | QFile::ReadOther), 0);

  const QList<Profile> reopened = await(database().profilesDao().profilesQuery());
  ASSERT_EQ(reopened.size(), 1);
  EXPECT_EQ(reopened[0].id, 1);
}

TEST_F(DatabaseTest, AnUnusableFileIsKeptAsideAsItWasAndANewOneIsMade) {
  // A database of one profile to damage.
  await(database().profilesDao().upsertProfile(makeProfile(1)));
  closeDatabase();
  const QByteArray intact = fileBytes(path());
  // With more than 8192 bytes, half of the file is still over 4096 bytes, so the second case meets
  // a truncated database and not an almost empty file.
  ASSERT_GT(intact.size(), 8192);
  struct Case {
    const char* name;
    std::function<void()> damage;
  };
  const QList<Case> cases{
      {"random bytes", [&] { putFile(path(), QByteArray(intact.size(), '\x5a')); }},
      {"cut in half", [&] { putFile(path(), intact.left(intact.size() / 2)); }},
      {"an unknown schema version", [&] {
         // Puts the good file back first, because the case before leaves a new database there. The
         // temporary connection of the next statement closes when that statement ends, before the
         // damaged bytes are read.
         putFile(path(), intact);
         rawConnection().exec("PRAGMA user_version = 7");
       }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.damage();
    const QByteArray damaged = fileBytes(path());
    // The first query opens the file, so the old one is moved away here, and setAsidePath() has to
    // be asked afterwards. The caller sees an empty database instead of an error.
    EXPECT_TRUE(await(database().profilesDao().profilesQuery()).isEmpty());
    const std::optional<QString> kept = database().setAsidePath();
    ASSERT_TRUE(kept.has_value());
    EXPECT_TRUE(QFileInfo(*kept).fileName().startsWith(QStringLiteral("database.sqlite.damaged-")));
    EXPECT_EQ(fileBytes(*kept), damaged);
    // The new database works and is the one the next start opens.
    await(database().profilesDao().upsertProfile(makeProfile(2)));
    closeDatabase();
    const QList<Profile> reopened = await(database().profilesDao().profilesQuery());
    ASSERT_EQ(reopened.size(), 1);
    EXPECT_EQ(reopened[0].id, 2);
    EXPECT_EQ(database().setAsidePath(), std::nullopt);
    closeDatabase();
  }
}

TEST_F(DatabaseTest, ABusyDatabaseIsWaitedForInsteadOfFailing) {
  // Creates the file and its tables before the lock is taken, so that the later write waits in an
  // ordinary statement and not while making the schema.
  await(database().profilesDao().profilesQuery());
  SQLite::Database other = rawConnection();
  other.exec("BEGIN EXCLUSIVE");
  // The COMMIT runs from this thread's event loop, so await() has to keep that loop turning while
  // the write waits. A write that gave up within these 300 ms would fail the test.
  QTimer::singleShot(300ms, [&] { other.exec("COMMIT"); });
  await(database().profilesDao().upsertProfile(makeProfile(1)));
  EXPECT_EQ(await(database().profilesDao().profilesQuery()).size(), 1);
}

TEST_F(DatabaseTest, ProfileRoundTripsWithStoredForms) {
  Profile profile = makeProfile(42, QStringLiteral("Office"));
  profile.currentGroupName = QStringLiteral("Proxy");
  // The column keeps whole seconds: 12:00:00.750 is read back as 12:00:00.
  profile.lastUpdateDate = QDateTime(QDate(2025, 3, 1), QTime(12, 0, 0, 750));
  // The column holds milliseconds: 3,600,000,999 microseconds come back as 3,600,000 ms, so the
  // last 999 are cut off and not rounded up.
  profile.autoUpdateDuration = std::chrono::microseconds(3'600'000'999);
  profile.subscriptionInfo = SubscriptionInfo{1, 2, 3, 4};
  profile.autoUpdate = false;
  profile.selectedMap = {{QStringLiteral("Proxy"), QStringLiteral("Tokyo")}};
  profile.unfoldSet = {QStringLiteral("Proxy"), QStringLiteral("Auto")};
  profile.overwriteType = OverwriteType::script;
  profile.scriptId = 7;
  profile.order = 3;
  await(database().profilesDao().upsertProfile(profile));

  Profile expected = profile;
  expected.lastUpdateDate = QDateTime(QDate(2025, 3, 1), QTime(12, 0, 0));
  expected.autoUpdateDuration = 3'600'000ms;
  EXPECT_EQ(await(database().profilesDao().profilesQuery()), QList<Profile>{expected});

  // Clearing a nullable field through an update writes NULL.
  Profile cleared = expected;
  // An update that skipped absent fields would leave the old script_id and subscription_info in
  // the row.
  cleared.scriptId.reset();
  cleared.subscriptionInfo.reset();
  await(database().profilesDao().upsertProfile(cleared));
  EXPECT_EQ(await(database().profilesDao().profilesQuery()), QList<Profile>{cleared});
}

TEST_F(DatabaseTest, JsonAndEnumColumnsDecodeOrFailTheQuery) {
  await(database().profilesDao().profilesQuery());
  rawConnection().exec(
      R"(INSERT INTO profiles (id, label, url, overwrite_type, auto_update_duration_millis,
         subscription_info, auto_update, selected_map, unfold_set)
         VALUES (1, 'a', '', 'standard', 1000, '{"upload": 1.9}', 1, '{}', '[]'))");
  const QList<Profile> read = await(database().profilesDao().profilesQuery());
  ASSERT_EQ(read.size(), 1);
  // The fraction 1.9 is cut to 1, and the three absent counters read as 0.
  EXPECT_EQ(read[0].subscriptionInfo, (SubscriptionInfo{1, 0, 0, 0}));
  EXPECT_TRUE(read[0].unfoldSet.isEmpty());

  // Text in place of a number is not read as 0; the decoding error fails the whole query.
  rawConnection().exec("UPDATE profiles SET subscription_info = '{\"upload\": \"x\"}'");
  EXPECT_THROW(await(database().profilesDao().profilesQuery()), DatabaseError);
  // Setting subscription_info to NULL removes the earlier fault, so the failure can come from
  // overwrite_type alone.
  rawConnection().exec("UPDATE profiles SET subscription_info = NULL, overwrite_type = 'other'");
  const QString failure =
      failureText<DatabaseError>([&] { await(database().profilesDao().profilesQuery()); });
  EXPECT_TRUE(failure.contains(QStringLiteral("overwrite_type"))) << failure.toStdString();
}

TEST_F(DatabaseTest, InsertWithoutRequiredColumnsFailsBeforeAnySql) {
  ProfilesCompanion companion;
  companion.id = 5;
  // A null QString still counts as a given value, which is why url is not named in the error text
  // below.
  companion.url = QString();
  const auto insert =
      database().write([row = companion.columns()](DatabaseConnection& connection, TableChanges&) {
        connection.upsert(database_schema::profiles, row);
      });
  // The missing columns are gathered into one message, in table order, instead of stopping at the
  // first.
  EXPECT_EQ(failureText<DatabaseError>([&] { await(insert); }),
            QStringLiteral("Invalid data for table profiles: label: value required, but not "
                           "present; auto_update_duration_millis: value required, but not "
                           "present; auto_update: value required, but not present"));
  EXPECT_TRUE(await(database().profilesDao().profilesQuery()).isEmpty());
}

TEST_F(DatabaseTest, ProfilesComeByOrderThenUnorderedById) {
  ProfilesDao& dao = database().profilesDao();
  await(dao.upsertProfile(makeProfile(9)));
  await(dao.upsertProfile(makeProfile(4, {}, 1)));
  await(dao.upsertProfile(makeProfile(3)));
  await(dao.upsertProfile(makeProfile(8, {}, 0)));
  QList<qint64> ids;
  for (const Profile& profile : await(dao.profilesQuery())) ids << profile.id;
  // Orders 0 and 1 put 8 before 4. The rows without an order come last, by id, so 3 precedes 9
  // although 9 was inserted first.
  EXPECT_EQ(ids, (QList<qint64>{8, 4, 3, 9}));
}

TEST_F(DatabaseTest, SetProfilesStoresIndexOrderAndDeletesTheRest) {
  ProfilesDao& dao = database().profilesDao();
  await(dao.upsertProfile(makeProfile(1)));
  await(dao.upsertProfile(makeProfile(5)));
  // The place in the list becomes the order: 5 gets 0, 9 gets 1 and 2 gets 2. Profile 5 exists
  // already and is overwritten, while 1 is not in the list and is deleted.
  await(dao.setProfiles({makeProfile(5), makeProfile(9), makeProfile(2)}));
  QList<std::pair<qint64, std::optional<qint64>>> stored;
  for (const Profile& profile : await(dao.profilesQuery()))
    stored.append({profile.id, profile.order});
  EXPECT_EQ(stored, (QList<std::pair<qint64, std::optional<qint64>>>{{5, 0}, {9, 1}, {2, 2}}));

  await(dao.setProfiles({}));
  EXPECT_TRUE(await(dao.profilesQuery()).isEmpty());
}

QList<qint64> ruleIds(const QList<Rule>& rules) {
  QList<qint64> ids;
  for (const Rule& rule : rules) ids << rule.id;
  return ids;
}

Rule rule(qint64 id) { return Rule{id, QStringLiteral("DOMAIN,r%1.test,DIRECT").arg(id), {}}; }

TEST_F(DatabaseTest, DeletedProfileLeavesNoLinksForALaterProfileWithItsId) {
  RulesDao& rules = database().rulesDao();
  await(rules.restoreMigratedData({makeProfile(17)}, {},
                                  {Rule{2, QStringLiteral("MATCH,,DIRECT"), {}}},
                                  {ProfileRuleLink{17, 2, RuleScene::added, {}}}));
  EXPECT_EQ(await(rules.addedRulesQuery(17)).size(), 1);

  // The result is the number of deleted rows, so repeating the delete gives 0 and is not an error.
  EXPECT_EQ(await(database().profilesDao().deleteProfile(17)), 1);
  EXPECT_EQ(await(database().profilesDao().deleteProfile(17)), 0);
  // Had the old link row survived, it would now attach rule 2 to this new profile.
  await(database().profilesDao().upsertProfile(makeProfile(17)));
  EXPECT_TRUE(await(rules.addedRulesQuery(17)).isEmpty());
  EXPECT_EQ(count("SELECT COUNT(*) FROM profile_rule_mapping"), 0);

  // Deleting a rule takes its links too.
  await(rules.saveGlobalRule(Rule{3, QStringLiteral("DOMAIN,a.test,DIRECT"), {}}));
  EXPECT_EQ(await(rules.deleteRulesByIds({3})), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM profile_rule_mapping"), 0);

  // A profile dropped by setProfiles loses its links; the others and the global ones stay.
  await(rules.restoreMigratedData(
      {makeProfile(18)}, {}, {rule(4), rule(5)},
      {ProfileRuleLink{17, 4, RuleScene::added, {}}, ProfileRuleLink{18, 5, RuleScene::added, {}},
       ProfileRuleLink{{}, 5, {}, {}}}));
  await(database().profilesDao().setProfiles({makeProfile(17)}));
  // A link id joins profile, rule and scene with underscores, as in 17_4_added; the global link of
  // rule 5 has no scene and is just 5. Dropping profile 18 takes 18_5_added with it, and the
  // second count proves that nothing else is left.
  EXPECT_EQ(count("SELECT COUNT(*) FROM profile_rule_mapping WHERE id IN ('17_4_added', '5')"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM profile_rule_mapping"), 2);
}

TEST_F(DatabaseTest, AddedRulesOfAProfile) {
  RulesDao& rules = database().rulesDao();
  const auto link = [](std::optional<qint64> profile, qint64 id, std::optional<RuleScene> scene) {
    return ProfileRuleLink{profile, id, scene, {}};
  };
  await(rules.restoreMigratedData(
      {makeProfile(17), makeProfile(18)}, {},
      {rule(1), rule(2), rule(3), rule(4), rule(5), rule(6)},
      {link({}, 1, {}), link(17, 2, RuleScene::added), link(18, 3, RuleScene::added),
       link(17, 1, RuleScene::disabled), link({}, 4, {}), link(17, 5, RuleScene::added),
       link(17, 6, {}), link({}, 6, RuleScene::custom)}));
  // Order keys are set afterwards: the import writes links without one.
  await(rules.setGlobalRuleOrder(QStringLiteral("a1"), 4));
  rawConnection().exec("UPDATE profile_rule_mapping SET \"order\" = 'a5' WHERE id = '17_5_added'");

  // Global links first (keyed before unkeyed), then the added links by key descending; rule 1 is
  // disabled for 17; a link of 17 without a scene does not count as added.
  EXPECT_EQ(ruleIds(await(rules.addedRulesQuery(17))), (QList<qint64>{4, 6, 5, 2}));
  // Profile 18 has no disabled link, so rule 1 shows up here: disabling applies to one profile.
  EXPECT_EQ(ruleIds(await(rules.addedRulesQuery(18))), (QList<qint64>{4, 1, 6, 3}));
}

TEST_F(DatabaseTest, GlobalRulesByKeyDescendingThenLinkKeyDescending) {
  RulesDao& rules = database().rulesDao();
  for (const qint64 id : {10, 11, 12, 13}) await(rules.saveGlobalRule(rule(id)));
  await(rules.setGlobalRuleOrder(QStringLiteral("a0"), 11));
  await(rules.setGlobalRuleOrder(QStringLiteral("a1"), 13));
  const QList<Rule> global = await(rules.globalRulesQuery());
  // Keys a1 and a0 put 13 before 11. The unkeyed rules fall back to the link key, descending, so
  // 12 precedes 10.
  EXPECT_EQ(ruleIds(global), (QList<qint64>{13, 11, 12, 10}));
  EXPECT_EQ(global[0].order, QStringLiteral("a1"));
  EXPECT_EQ(global[3].order, std::nullopt);
}

TEST_F(DatabaseTest, EditingARuleKeepsItsOrderKey) {
  RulesDao& rules = database().rulesDao();
  await(rules.saveGlobalRule(rule(1)));
  await(rules.saveGlobalRule(rule(2)));
  await(rules.setGlobalRuleOrder(QStringLiteral("a0"), 1));
  await(rules.setGlobalRuleOrder(QStringLiteral("a1"), 2));
  await(database().profilesDao().upsertProfile(makeProfile(3)));  // an insert on the connection

  // Saves new text under the existing id 1. Rule 2 must still come first, since a1 sorts above a0,
  // and rule 1 must read back with a0 and not with an empty order.
  await(rules.saveGlobalRule(Rule{1, QStringLiteral("MATCH,,REJECT"), QStringLiteral("a0")}));
  const QList<Rule> global = await(rules.globalRulesQuery());
  EXPECT_EQ(global, (QList<Rule>{Rule{2, rule(2).value, QStringLiteral("a1")},
                                 Rule{1, QStringLiteral("MATCH,,REJECT"), QStringLiteral("a0")}}));
}

TEST_F(DatabaseTest, OrderOfARuleWithoutGlobalLinkChangesNothing) {
  RulesDao& rules = database().rulesDao();
  await(rules.restoreMigratedData({makeProfile(1)}, {}, {rule(5)},
                                  {ProfileRuleLink{1, 5, RuleScene::added, {}}}));
  int deliveries = 0;
  const auto watch = rules.watchAddedRules(1, [&](const QList<Rule>&) { ++deliveries; }, {});
  // The first delivery has to arrive before the order is set; otherwise it could be taken for a
  // reaction to that call.
  ASSERT_TRUE(waitUntil([&] { return deliveries == 1; }));
  // Rule 5 is linked to profile 1 alone, so no global link matches and 0 rows change.
  EXPECT_EQ(await(rules.setGlobalRuleOrder(QStringLiteral("a0"), 5)), 0);
  // Runs the event loop a little longer, so that an unwanted second delivery has time to arrive
  // and be counted.
  spinFor(100ms);
  EXPECT_EQ(deliveries, 1);
}

TEST_F(DatabaseTest, MigrationImportRollsBackCompletelyWhenOneRowFails) {
  RulesDao& rules = database().rulesDao();
  const Script script{7, QStringLiteral("old"), QDateTime::fromSecsSinceEpoch(1000)};
  await(rules.restoreMigratedData({makeProfile(1)}, {script}, {rule(1)},
                                  {ProfileRuleLink{{}, 1, {}, {}}}));
  // The file refuses one link row, as a full disk or a damaged page would.
  rawConnection().exec(
      "CREATE TRIGGER refuse_link BEFORE INSERT ON profile_rule_mapping WHEN NEW.rule_id = 99 "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END");

  // The last row fails: the whole import is undone.
  EXPECT_ANY_THROW(await(rules.restoreMigratedData(
      {makeProfile(2)}, {}, {rule(2), rule(99)},
      {ProfileRuleLink{{}, 2, {}, {}}, ProfileRuleLink{2, 99, RuleScene::added, {}}})));
  // A successful import replaces the rules and empties the scripts, so the rollback must bring
  // back script 7 and rule 1 as well as take away profile 2 and rule 2.
  EXPECT_EQ(await(database().profilesDao().profilesQuery()).size(), 1);
  EXPECT_EQ(await(database().scriptsDao().scriptsQuery()), QList<Script>{script});
  EXPECT_EQ(ruleIds(await(rules.globalRulesQuery())), QList<qint64>{1});

  // Rules without scripts replace the rules and empty the scripts; profiles are only added.
  await(
      rules.restoreMigratedData({makeProfile(2)}, {}, {rule(3)}, {ProfileRuleLink{{}, 3, {}, {}}}));
  EXPECT_TRUE(await(database().scriptsDao().scriptsQuery()).isEmpty());
  EXPECT_EQ(ruleIds(await(rules.globalRulesQuery())), QList<qint64>{3});
  EXPECT_EQ(await(database().profilesDao().profilesQuery()).size(), 2);
}

TEST_F(DatabaseTest, WatchedQueriesRunAgainAfterRelevantWritesOnTheUiThread) {
  QList<QList<qint64>> profileLists;
  QList<QList<qint64>> ruleLists;
  bool onUiThread = true;
  const auto profilesWatch = database().profilesDao().watchProfiles(
      [&](const QList<Profile>& profiles) {
        // Joined with the earlier value, so a single delivery on another thread leaves the flag
        // false for good.
        onUiThread = onUiThread && QThread::currentThread() == qApp->thread();
        QList<qint64> ids;
        for (const Profile& profile : profiles) ids << profile.id;
        profileLists << ids;
      },
      {});
  const auto rulesWatch = database().rulesDao().watchGlobalRules(
      [&](const QList<Rule>& rules) { ruleLists << ruleIds(rules); }, {});
  // Each watch delivers once without a write, here from empty tables. Waiting for both lets the
  // higher counts below stand for the writes that follow.
  ASSERT_TRUE(waitUntil([&] { return profileLists.size() == 1 && ruleLists.size() == 1; }));

  database().profilesDao().upsertProfile(makeProfile(1));
  ASSERT_TRUE(waitUntil([&] { return profileLists.size() == 2; }));
  EXPECT_EQ(profileLists.last(), QList<qint64>{1});
  EXPECT_TRUE(onUiThread);

  database().rulesDao().saveGlobalRule(rule(4));
  ASSERT_TRUE(waitUntil([&] { return ruleLists.size() == 2; }));
  EXPECT_EQ(ruleLists.last(), QList<qint64>{4});
  database().rulesDao().deleteRulesByIds({4});
  ASSERT_TRUE(waitUntil([&] { return ruleLists.size() == 3; }));
  EXPECT_TRUE(ruleLists.last().isEmpty());

  spinFor(100ms);
  EXPECT_EQ(profileLists.size(), 2);  // the rule writes did not touch profiles
}

TEST_F(DatabaseTest, ClosedDatabaseFailsLaterStatements) {
  await(database().profilesDao().profilesQuery());
  // close() leaves the object in place, so database() below returns the same, closed one.
  // closeDatabase() would drop it, and the next call would open the file anew.
  await(database().close());
  EXPECT_THROW(await(database().profilesDao().profilesQuery()), DatabaseError);
}

}  // namespace
