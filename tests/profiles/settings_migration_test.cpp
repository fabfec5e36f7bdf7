/*
 * Feeds an older settings document through loadStoredConfig and checks what lands in the database.
 * The document is stored as the "config" preference; loading it hands the extracted profiles,
 * scripts, rules and links to a callback, which imports them through the rules DAO. The checks
 * then query the tables and compare them with the returned config.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "database_fixture.h"
#include "model/config_loading.h"
#include "platform/memory_secret_store.h"
#include "profiles/profiles_dao.h"
#include "profiles/rules_dao.h"
#include "profiles/scripts_dao.h"
#include "profiles/snowflake_id_generator.h"

namespace {

// Parsing and dumping again drops the fixture's layout, so the preference holds the JSON as one
// compact string.
std::string storedFixture(const QString& name) {
  QFile file(testDataPath(QStringLiteral("settings/") + name));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return Json::parse(file.readAll().toStdString()).dump();
}

QStringList ruleValues(const QList<Rule>& rules) {
  QStringList values;
  for (const Rule& rule : rules) values << rule.value;
  return values;
}

TEST_F(DatabaseTest, OlderSettingsMoveTheirProfilesScriptsAndRulesIntoTheDatabase) {
  // The preferences file sits in the folder of the test database, which also serves as the support
  // folder for the load.
  const QString support = QFileInfo(path()).absolutePath();
  PreferencesStore store(support + QStringLiteral("/preferences.json"));
  MemorySecretStore secrets;
  ConfigPreferences preferences(store, secrets);
  await(store.setPreferences({{"config", storedFixture(QStringLiteral("old_settings.json"))}}));
  // A row left from before, which the import replaces.
  await(database().scriptsDao().upsertScript(
      Script{1, QStringLiteral("stale"), QDateTime::currentDateTime()}));

  MigratedDataImport import = [this](const MigrationData& data) {
    return database().rulesDao().restoreMigratedData(data.profiles, data.scripts, data.rules,
                                                     data.links);
  };
  // The callback captures locals by reference; they stay alive because the load is awaited to its
  // end in this scope.
  MigrationCallback callback = [&](MigrationData data) {
    return importMigratedData(preferences, import, std::move(data));
  };
  const Config config = await(loadStoredConfig(preferences, preferences.readStoredConfigMap(),
                                               callback, {support, [] { return nextId(); }}));

  const QList<Profile> profiles = await(database().profilesDao().profilesQuery());
  ASSERT_EQ(profiles.size(), 2);
  // Profiles are looked up by label, because the load is given nextId to draw ids from. The label
  // must exist, since the search result is dereferenced directly.
  const auto byLabel = [&](const QString& label) {
    return *std::find_if(profiles.begin(), profiles.end(),
                         [&](const Profile& profile) { return profile.label == label; });
  };
  const Profile work = byLabel(QStringLiteral("Work"));
  const Profile home = byLabel(QStringLiteral("Home"));
  EXPECT_EQ(config.currentProfileId, home.id);

  const QList<Script> scripts = await(database().scriptsDao().scriptsQuery());
  ASSERT_EQ(scripts.size(), 1);
  EXPECT_EQ(scripts[0].label, QStringLiteral("Add rules"));
  EXPECT_EQ(home.scriptId, scripts[0].id);

  // The rule shared by the global list and a profile is one row with both links.
  EXPECT_EQ(count("SELECT COUNT(*) FROM rules"), 4);
  // More links than rules shows the sharing: 6 links point to only 4 rows.
  EXPECT_EQ(count("SELECT COUNT(*) FROM profile_rule_mapping"), 6);
  EXPECT_EQ(ruleValues(await(database().rulesDao().globalRulesQuery())).size(), 2);
  EXPECT_TRUE(ruleValues(await(database().rulesDao().addedRulesQuery(home.id)))
                  .contains(QStringLiteral("MATCH,DIRECT")));
  const QStringList workRules = ruleValues(await(database().rulesDao().addedRulesQuery(work.id)));
  EXPECT_TRUE(workRules.contains(QStringLiteral("DOMAIN,p1.example,Proxy")));
  EXPECT_FALSE(workRules.contains(QStringLiteral("DOMAIN-SUFFIX,ads.example,REJECT")));  // disabled

  // Pending preference writes are finished before the version is read.
  await(store.flush());
  EXPECT_EQ(store.getPreferenceInt(QStringLiteral("version")), 1);
}

}  // namespace
