/*
 * Runs the path of stored settings against real files: open the store, read the config map,
 * migrate older data where needed, load the Config and save it again. arrange() writes a store
 * file and opens it, load() plays a program start on it, and reopen() makes ready for the next
 * start with the same file and secret store. The import of migrated rows is replaced by a recorder
 * that can be told to fail, and ids come from a counter, so results are exact. Many tests hold to
 * one rule: text that cannot be read or migrated stays in the store.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QPromise>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <stdexcept>

#include "base/file_write_fault.h"
#include "disk_faults.h"
#include "model/config_loading.h"
#include "model/config_preferences.h"
#include "model/config_saver.h"
#include "model/dav_password_store.h"
#include "model/old_settings_migration.h"
#include "platform/memory_secret_store.h"
#include "qt_printers.h"
#include "test_support.h"

namespace {

using Document = PreferencesStore::Document;

std::string fixtureText(const QString& name) {
  return fileBytes(testDataPath(QStringLiteral("settings/") + name)).toStdString();
}

// A fixture as stored: compact JSON text, as the app writes it.
std::string storedText(const QString& name) { return Json::parse(fixtureText(name)).dump(); }

// The stored value of a key; none when the key is absent.
std::optional<Json> valueAt(const Document& stored, const char* key) {
  if (!stored.contains(key)) return std::nullopt;
  return std::optional<Json>(std::in_place, stored.at(key));
}

// The promise is finished before the future is handed out, so there is nothing left to wait for; a
// given error is rethrown to whoever awaits it.
QFuture<void> finishedImport(std::exception_ptr error = nullptr) {
  QPromise<void> promise;
  promise.start();
  if (error) promise.setException(error);
  promise.finish();
  return promise.future();
}

// The texts set aside under keys of the unreadable-settings prefix, in key order.
QList<Json> setAsideTexts(const Document& stored) {
  // QMap orders by key, and the time stamp in the key makes that oldest first, with "_2" after the
  // plain stamp it extends.
  QMap<std::string, Json> found;
  for (const auto& [key, value] : stored.items())
    if (key.starts_with("config_unreadable")) found.insert(key, value);
  return found.values();
}

// A store file in a temporary directory, which is also the support directory.
struct StoredConfigTest : testing::Test {
  QTemporaryDir dir;
  // Outlives reopen(), as a secure store outlives the program, so a password saved by one start is
  // there for the next.
  MemorySecretStore secrets;
  std::unique_ptr<PreferencesStore> store;
  std::unique_ptr<ConfigPreferences> preferences;
  // Ids are handed out by ++lastId, so the first migrated item gets 1000 and the following ones
  // count up.
  qint64 lastId = 999;
  QList<MigrationData> imported;
  int callbacks = 0;
  std::exception_ptr importError;
  // Handed over in reopen(), so a test that wants a fixed time sets it before arrange().
  std::function<QDateTime()> clock = &QDateTime::currentDateTimeUtc;

  QString storePath() const { return dir.filePath(QStringLiteral("preferences.json")); }
  QString supportFile(const QString& name) const { return dir.filePath(name); }

  // Writes the store file and opens it as at a start.
  void arrange(const Document& values) {
    // Replaces the store file alone: secrets, counters and other files in the directory carry over
    // when a test arranges more than once.
    ASSERT_TRUE(putFile(storePath(), QByteArray::fromStdString(values.dump())));
    reopen();
  }
  void reopen() {
    // The preferences were built on the store, so they go before the store is replaced.
    preferences.reset();
    store = std::make_unique<PreferencesStore>(storePath());
    preferences = std::make_unique<ConfigPreferences>(*store, secrets, clock);
  }
  // The keys and values in the store file.
  Document onDisk() {
    // Writes may still be waiting in the store; without the flush the file could show the state
    // before them.
    await(store->flush());
    return Json::parse(fileBytes(storePath()).toStdString());
  }

  Config load() {
    // Records the rows instead of storing them and answers with a finished import, failed when
    // importError is set.
    MigratedDataImport import = [this](const MigrationData& data) {
      imported.append(data);
      return finishedImport(importError);
    };
    MigrationCallback callback = [this, import](MigrationData data) {
      ++callbacks;
      return importMigratedData(*preferences, import, std::move(data));
    };
    OldSettingsContext context{dir.path(), [this] { return ++lastId; }};
    return await(
        loadStoredConfig(*preferences, preferences->readStoredConfigMap(), callback, context));
  }
  // The loaded settings with the WebDAV password, as the app has them once its window shows.
  Config loadWithPassword() {
    // load() leaves the password out, since it lives in the secret store; it is filled in only
    // when one was found and there are WebDAV settings to hold it.
    Config config = load();
    const std::optional<QString> password = await(preferences->restoreDavPassword(config.davProps));
    if (password && config.davProps) config.davProps->password = *password;
    return config;
  }
};

TEST_F(StoredConfigTest, FirstStartStoresTheDefaultsAsTheCurrentVersion) {
  arrange(Document::object());
  const Config config = load();
  EXPECT_EQ(config, Config());
  EXPECT_EQ(callbacks, 1);
  EXPECT_TRUE(imported.isEmpty());  // no rows, no import
  // No version key counts as version 0, which is why the callback runs even though there is
  // nothing to migrate.
  EXPECT_EQ(preferences->storedVersion, 0);
  const Document stored = onDisk();
  EXPECT_EQ(valueAt(stored, "version"), Json(1));
  // The settings are one JSON text held as a string in the store's own JSON, so the dumped Config
  // is wrapped once more.
  EXPECT_EQ(valueAt(stored, "config"), Json(Json(Config()).dump()));
}

TEST_F(StoredConfigTest, ACurrentDocumentReadsBackEqualAndNothingIsWritten) {
  Config saved;
  // 2^53 + 1, the first whole number a double cannot hold; read through a double it would come
  // back as 9007199254740992.
  saved.currentProfileId = 9007199254740993LL;
  saved.appSettingProps.locale = QStringLiteral("ja");
  saved.davProps = DAVProps{QStringLiteral("https://dav.example/"), QStringLiteral("ann"),
                            QStringLiteral("dav-secret"), QStringLiteral("b.zip")};
  saved.patchClashConfig.mixedPort = 7000;
  saved.themeProps.pureBlack = true;
  arrange(Document::object());
  EXPECT_TRUE(await(preferences->saveConfigPreference(saved)));
  await(preferences->saveConfigVersion());
  await(store->flush());
  // A later write stopped between writing its temporary file and renaming it.
  ASSERT_TRUE(
      putFile(storePath() + QStringLiteral(".Qm3x7a"), QByteArray("{\"config\": \"{\\\"overr")));
  const QByteArray before = fileBytes(storePath());
  // The password must not reach the store file, not even inside the settings text.
  EXPECT_FALSE(before.contains("dav-secret"));

  reopen();
  EXPECT_EQ(loadWithPassword(), saved);  // the password comes back from the secure store
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(preferences->storedVersion, 1);
  // Same bytes: a start on current settings reads without writing, and the leftover temporary file
  // is ignored.
  EXPECT_EQ(fileBytes(storePath()), before);
}

TEST_F(StoredConfigTest, EveryStartBeginsWithDeveloperModeLogsAndControllerOff) {
  const std::string text = storedText(QStringLiteral("current_settings.json"));
  arrange({{"version", 1}, {"config", text}});
  Config expected = Json::parse(text).get<Config>();
  // The fixture has to have these switched on, or the resets below would prove nothing.
  ASSERT_TRUE(expected.appSettingProps.developerMode && expected.appSettingProps.openLogs);
  ASSERT_EQ(expected.patchClashConfig.externalController, ExternalControllerStatus::open);
  expected.appSettingProps.developerMode = false;
  expected.appSettingProps.openLogs = false;
  expected.patchClashConfig.externalController = ExternalControllerStatus::close;

  EXPECT_EQ(load(), expected);
  EXPECT_EQ(valueAt(onDisk(), "config"), Json(text));  // kept until the next save
}

struct UnreadableConfigCase {
  const char* name;
  Json config;
  std::optional<int> version;
};

// Settings that cannot be read are kept, never taken for "no settings stored" and written over:
// the defaults start, and the value waits under a key of its own that start-up names.
TEST_F(StoredConfigTest, ConfigThatIsNotAJsonObjectIsKeptAsideAndNamed) {
  // 300 nested brackets are well-formed JSON, but an array, which is not the object that settings
  // need.
  std::string deep;
  for (int i = 0; i < 300; ++i) deep += '[';
  for (int i = 0; i < 300; ++i) deep += ']';
  const std::string half = storedText(QStringLiteral("current_settings.json"));
  // "42" is a text whose content is a number, while the bare 42 is not a text in the first place;
  // both are refused. The last case has no version key and must still end up marked as version 1.
  const std::vector<UnreadableConfigCase> cases = {
      {"half a JSON text", half.substr(0, half.size() / 2), 1},
      {"an array 300 deep", deep, 1},
      {"a number", "42", 1},
      {"a text", "\"text\"", 1},
      {"not a text at all", 42, 1},
      {"half a JSON text before any version", half.substr(0, half.size() / 2), std::nullopt},
  };
  for (const UnreadableConfigCase& c : cases) {
    SCOPED_TRACE(c.name);
    // landing_proxy is a key outside the settings text; it must come through untouched.
    Document values = {{"config", c.config}, {"landing_proxy", "chain"}};
    if (c.version) values["version"] = *c.version;
    arrange(values);

    EXPECT_EQ(load(), Config());
    ASSERT_TRUE(preferences->setAsideKey.has_value());
    EXPECT_TRUE(preferences->setAsideKey->startsWith(QStringLiteral("config_unreadable_")));
    const Document stored = onDisk();
    // Kept as it was, including its type: the bare 42 is still a number under the new key.
    EXPECT_EQ(valueAt(stored, preferences->setAsideKey->toStdString().c_str()), c.config);
    EXPECT_EQ(valueAt(stored, "version"), Json(1));
    EXPECT_EQ(valueAt(stored, "landing_proxy"), Json("chain"));
    EXPECT_EQ(setAsideTexts(stored).size(), 1);
    // The next start reads what this one stored, quietly.
    reopen();
    EXPECT_EQ(load(), Config());
    EXPECT_FALSE(preferences->setAsideKey.has_value());
  }
}

TEST_F(StoredConfigTest, AnUnreadableFieldResetsOnlyTheSettingsAndKeepsTheirText) {
  // One field of the wrong type is enough to give up the whole text: overrideDns is readable here,
  // yet the result is the plain defaults.
  const std::string text = R"({"overrideDns":true,"appSettingProps":{"autoRun":"yes"}})";
  arrange({{"version", 1},
           {"config", text},
           {"landing_proxy", "{\"name\":\"chain\"}"},
           {"panel_token", "token-value"},
           {"chat_seen", true}});
  EXPECT_EQ(load(), Config());
  EXPECT_EQ(callbacks, 0);

  reopen();
  const Document stored = onDisk();
  // At version 1 no migration stores new settings, so config is simply absent afterwards and the
  // next start takes the defaults.
  EXPECT_FALSE(stored.contains("config"));
  EXPECT_EQ(setAsideTexts(stored), QList<Json>{Json(text)});
  EXPECT_EQ(valueAt(stored, "version"), Json(1));
  EXPECT_EQ(valueAt(stored, "landing_proxy"), Json("{\"name\":\"chain\"}"));
  EXPECT_EQ(valueAt(stored, "panel_token"), Json("token-value"));
  EXPECT_EQ(valueAt(stored, "chat_seen"), Json(true));
  EXPECT_EQ(load(), Config());  // the next start reads the defaults quietly
}

TEST_F(StoredConfigTest, EachUnreadableDocumentIsKeptBesideTheOnesBefore) {
  const std::string first = R"({"appSettingProps":{"autoRun":"yes"}})";
  const std::string second = R"({"overrideDns":"no"})";
  arrange({{"version", 1}, {"config", first}});
  EXPECT_EQ(load(), Config());
  // The same text twice shows that equal documents are not merged.
  for (const std::string& text : {second, second}) {
    // Stored through the open store rather than arrange(), which would wipe the keys set aside so
    // far.
    await(store->setPreferenceString(QStringLiteral("config"), QString::fromStdString(text)));
    reopen();
    EXPECT_EQ(load(), Config());
  }
  EXPECT_EQ(setAsideTexts(onDisk()), (QList<Json>{Json(first), Json(second), Json(second)}));
}

// Resets within one millisecond keep each text under a key of its own: the stamp, then "_2",
// "_3".
TEST_F(StoredConfigTest, UnreadableDocumentsOfOneMillisecondGetNumberedKeys) {
  // 07:08:09 and 10 milliseconds UTC, which the keys below spell as 20250506T070809.010Z.
  const QDateTime instant = QDateTime(QDate(2025, 5, 6), QTime(7, 8, 9, 10), Qt::UTC);
  clock = [instant] { return instant; };
  const std::string texts[] = {R"({"overrideDns":1})", R"({"overrideDns":2})",
                               R"({"overrideDns":3})"};
  arrange({{"version", 1}, {"config", texts[0]}});
  EXPECT_EQ(load(), Config());
  // The clock stands still, so each start finds the earlier keys taken and has to move on to the
  // next number.
  for (const std::string& text : {texts[1], texts[2]}) {
    await(store->setPreferenceString(QStringLiteral("config"), QString::fromStdString(text)));
    reopen();
    EXPECT_EQ(load(), Config());
  }
  const Document stored = onDisk();
  EXPECT_EQ(valueAt(stored, "config_unreadable_20250506T070809.010Z"), Json(texts[0]));
  EXPECT_EQ(valueAt(stored, "config_unreadable_20250506T070809.010Z_2"), Json(texts[1]));
  EXPECT_EQ(valueAt(stored, "config_unreadable_20250506T070809.010Z_3"), Json(texts[2]));
}

// The content decides over the version key: version 1 with settings in the older form is reported
// as stored version 0 and migrated.
TEST_F(StoredConfigTest, OlderDataMarkedCurrentIsMigratedAsTheOlderFormat) {
  arrange({{"version", 1}, {"config", storedText(QStringLiteral("old_settings.json"))}});
  const Config config = load();
  EXPECT_EQ(preferences->storedVersion, 0);
  ASSERT_EQ(imported.size(), 1);
  EXPECT_EQ(imported[0].profiles.size(), 2);
  EXPECT_EQ(config.proxiesStyleProps.layout, ProxiesLayout::tight);
}

// Version 5 is neither absent nor current: the callback runs once, with no rows to import, and the
// settings are kept and marked as version 1.
TEST_F(StoredConfigTest, AnUnknownVersionIsReadWithoutMigrationAndMarkedCurrent) {
  const std::string text = storedText(QStringLiteral("current_settings.json"));
  arrange({{"version", 5}, {"config", text}});
  EXPECT_EQ(load(), loadConfig(Json::parse(text)));
  EXPECT_EQ(callbacks, 1);
  EXPECT_TRUE(imported.isEmpty());
  EXPECT_EQ(valueAt(onDisk(), "version"), Json(1));
}

TEST_F(StoredConfigTest, AVersionThatIsNotAWholeNumberCountsAsAbsentWithTheTextKept) {
  const std::string text = storedText(QStringLiteral("current_settings.json"));
  // A text, a fraction, a boolean and an object: not even "1" is taken for 1.
  for (const Json& version : {Json("1"), Json(1.5), Json(true), Json::object()}) {
    SCOPED_TRACE(version.dump());
    arrange({{"version", version}, {"config", text}, {"landing_proxy", "chain"}});
    load();
    EXPECT_EQ(preferences->storedVersion, 0);
    EXPECT_EQ(callbacks, 1);
    ASSERT_TRUE(preferences->setAsideKey.has_value());
    const Document stored = onDisk();
    EXPECT_EQ(valueAt(stored, preferences->setAsideKey->toStdString().c_str()), Json(text));
    EXPECT_EQ(valueAt(stored, "version"), Json(1));
    EXPECT_EQ(valueAt(stored, "landing_proxy"), Json("chain"));
    // The fixture lives through the whole loop, so the count starts again for the next version.
    callbacks = 0;
  }
}

TEST_F(StoredConfigTest, OlderSettingsAreMigratedWithTheirRowsAndFiles) {
  const std::string oldText = storedText(QStringLiteral("old_settings.json"));
  arrange({{"config", oldText},
           {"clash_config", storedText(QStringLiteral("old_clash_config.json"))},
           {"landing_proxy", "chain"}});
  const QByteArray profileFile =
      fileBytes(testDataPath(QStringLiteral("settings/profiles/p-1.yaml")));
  // p-1 alone gets a file, so p-2 shows that a missing profile file does not stop the migration.
  ASSERT_TRUE(putFile(supportFile(QStringLiteral("profiles/p-1.yaml")), profileFile));
  // The migration stamps scripts with the time it runs, so the test can only check that this is
  // not earlier.
  const QDateTime started = QDateTime::currentDateTime();

  const Config config = loadWithPassword();

  // Ids in the order met: s-1, r-shared, r-global, p-1, r-p1, p-2, r-p2.
  const AccessControlProps access{true,
                                  AccessControlMode::acceptSelected,
                                  {QStringLiteral("org.example.mail")},
                                  {},
                                  AccessSortType::time,
                                  false,
                                  true};
  EXPECT_EQ(config.vpnProps.accessControlProps, access);
  EXPECT_FALSE(config.vpnProps.enable);
  EXPECT_FALSE(config.vpnProps.ipv6);
  ASSERT_TRUE(config.davProps.has_value());
  EXPECT_EQ(config.davProps->user, QStringLiteral("ann"));
  EXPECT_EQ(config.davProps->password, QStringLiteral("old-dav-secret"));
  EXPECT_EQ(config.appSettingProps.locale, QStringLiteral("de"));
  EXPECT_TRUE(config.appSettingProps.autoRun);
  EXPECT_EQ(config.appSettingProps.restoreStrategy, RestoreStrategy::override);
  EXPECT_FALSE(config.appSettingProps.developerMode);
  EXPECT_FALSE(config.appSettingProps.openLogs);
  EXPECT_EQ(config.proxiesStyleProps,
            (ProxiesStyleProps{ProxiesType::list, ProxiesSortType::delay, ProxiesLayout::tight,
                               ProxiesIconStyle::none, ProxyCardType::shrink}));
  EXPECT_TRUE(config.overrideDns);
  EXPECT_FALSE(config.networkProps.systemProxy);
  EXPECT_EQ(config.themeProps.themeMode, ThemeMode::dark);
  EXPECT_EQ(config.windowProps.width, 900);
  EXPECT_EQ(config.patchClashConfig.mixedPort, 7777);
  EXPECT_EQ(config.patchClashConfig.mode, Mode::global);
  EXPECT_TRUE(config.patchClashConfig.tun.enable);
  EXPECT_EQ(config.patchClashConfig.externalController, ExternalControllerStatus::close);
  // The sixth id handed out, 1000 + 5, which went to p-2.
  EXPECT_EQ(config.currentProfileId, 1005);

  ASSERT_EQ(imported.size(), 1);
  const MigrationData& data = imported[0];
  ASSERT_EQ(data.scripts.size(), 1);
  EXPECT_EQ(data.scripts[0].id, 1000);
  EXPECT_EQ(data.scripts[0].label, QStringLiteral("Add rules"));
  EXPECT_GE(data.scripts[0].lastUpdateTime, started);
  // r-shared is met twice, as a global rule and under p-1, so its row comes twice with the same id
  // 1001. The links below tell the uses apart: a link without a profile id is a global one.
  const QList<Rule> rules{
      {1001, QStringLiteral("DOMAIN,shared.example,DIRECT"), QStringLiteral("a0")},
      {1002, QStringLiteral("DOMAIN-SUFFIX,ads.example,REJECT"), std::nullopt},
      {1001, QStringLiteral("DOMAIN,shared.example,DIRECT"), QStringLiteral("a0")},
      {1004, QStringLiteral("DOMAIN,p1.example,Proxy"), std::nullopt},
      {1006, QStringLiteral("MATCH,DIRECT"), std::nullopt}};
  EXPECT_EQ(data.rules, rules);
  // r-p2 is disabled by p-1 before p-2 adds it, and r-unknown is nowhere: neither gets a link.
  const QList<ProfileRuleLink> links{{std::nullopt, 1001, std::nullopt, std::nullopt},
                                     {std::nullopt, 1002, std::nullopt, std::nullopt},
                                     {1003, 1001, RuleScene::added, std::nullopt},
                                     {1003, 1004, RuleScene::added, std::nullopt},
                                     {1003, 1002, RuleScene::disabled, std::nullopt},
                                     {1005, 1006, RuleScene::added, std::nullopt}};
  EXPECT_EQ(data.links, links);

  ASSERT_EQ(data.profiles.size(), 2);
  Profile work;
  work.id = 1003;
  work.label = QStringLiteral("Work");
  work.currentGroupName = QStringLiteral("Proxy");
  work.url = QStringLiteral("https://sub.example/1");
  work.lastUpdateDate = QDateTime(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC);
  work.autoUpdateDuration = 24h;
  work.subscriptionInfo = SubscriptionInfo{1, 2, 3, 4};
  work.autoUpdate = false;
  work.selectedMap = {{QStringLiteral("Proxy"), QStringLiteral("Tokyo")}};
  work.unfoldSet = {QStringLiteral("Proxy")};
  work.overwriteType = OverwriteType::standard;
  work.scriptId = std::nullopt;  // its script was never stored
  work.order = 2;
  EXPECT_EQ(data.profiles[0], work);
  Profile home;
  home.id = 1005;
  home.label = QStringLiteral("Home");
  home.autoUpdateDuration = 1h;
  home.overwriteType = OverwriteType::script;
  home.scriptId = 1000;
  EXPECT_EQ(data.profiles[1], home);

  // Script and profile files are named after the new ids, which is what ties the files to the
  // migrated rows.
  EXPECT_EQ(fileBytes(supportFile(QStringLiteral("scripts/1000.js"))),
            QByteArray("const main = (config) => config;\n"));
  EXPECT_EQ(fileBytes(supportFile(QStringLiteral("profiles/1003.yaml"))), profileFile);
  // The file is copied, not moved, so the older data stays whole if a later step fails.
  EXPECT_TRUE(QFile::exists(supportFile(QStringLiteral("profiles/p-1.yaml"))));
  EXPECT_FALSE(QFile::exists(supportFile(QStringLiteral("profiles/1005.yaml"))));
  // The copy is not readable by group or others; the mask leaves just those two bits to compare.
  EXPECT_EQ(QFileInfo(supportFile(QStringLiteral("profiles/1003.yaml"))).permissions() &
                (QFile::ReadGroup | QFile::ReadOther),
            QFile::Permissions());

  reopen();
  const Document stored = onDisk();
  EXPECT_FALSE(stored.contains("clash_config"));
  EXPECT_EQ(valueAt(stored, "version"), Json(1));
  EXPECT_EQ(valueAt(stored, "landing_proxy"), Json("chain"));
  const std::string savedText = stored.at("config").get<std::string>();
  Config withoutPassword = config;
  // The loaded Config has the password put back from the secret store, so it is cleared before
  // comparing with the stored text.
  withoutPassword.davProps->password.clear();
  EXPECT_EQ(Json::parse(savedText).get<Config>(), withoutPassword);
  EXPECT_EQ(savedText.find("old-dav-secret"), std::string::npos);
  EXPECT_EQ(await(secrets.read(QStringLiteral("webdav/password"))).value,
            QStringLiteral("old-dav-secret"));
  EXPECT_EQ(loadWithPassword(), config);  // the next start reads the current document
  // Still 1 after both starts: the second found version 1 and ran no migration.
  EXPECT_EQ(callbacks, 1);
}

TEST_F(StoredConfigTest, ScriptsComeFromTheScriptSettingsWhenTheListIsEmpty) {
  arrange({{"config", storedText(QStringLiteral("old_settings_script_props.json"))}});
  const Config config = load();
  EXPECT_EQ(config.appSettingProps, AppSettingProps());  // no "appSetting"
  EXPECT_EQ(config.proxiesStyleProps.layout, ProxiesLayout::loose);
  EXPECT_EQ(config.currentProfileId, std::nullopt);  // names no migrated profile
  ASSERT_EQ(imported.size(), 1);
  ASSERT_EQ(imported[0].scripts.size(), 1);
  EXPECT_EQ(imported[0].scripts[0].label, QStringLiteral("From the script settings"));
  EXPECT_EQ(fileBytes(supportFile(QStringLiteral("scripts/1000.js"))),
            QByteArray("const main = (c) => c;"));
}

TEST_F(StoredConfigTest, AFailedMigrationKeepsTheOlderDataAndIsTriedAgain) {
  const std::string oldText = storedText(QStringLiteral("old_settings.json"));
  const std::string coreText = storedText(QStringLiteral("old_clash_config.json"));
  const Document older{{"config", oldText}, {"clash_config", coreText}};

  arrange(older);
  importError = std::make_exception_ptr(std::runtime_error("disk full"));
  EXPECT_THROW(load(), std::runtime_error);
  reopen();
  // The whole file is as it was: no version was written, so the next start sees older data and
  // tries again.
  EXPECT_EQ(onDisk(), older);

  Json broken = Json::parse(oldText);
  broken["accessControl"] = "everything";
  arrange({{"config", broken.dump()}, {"clash_config", coreText}});
  // Cleared so that the next failure comes from reading the settings, where accessControl is now a
  // text.
  importError = nullptr;
  EXPECT_THROW(load(), Json::exception);
  reopen();
  EXPECT_EQ(valueAt(onDisk(), "clash_config"), Json(coreText));

  // Older data again, with nothing in the way: the retry succeeds, and only then is clash_config
  // removed.
  arrange(older);
  EXPECT_EQ(load().patchClashConfig.mixedPort, 7777);
  EXPECT_FALSE(onDisk().contains("clash_config"));
}

TEST_F(StoredConfigTest, AFullDiskDuringTheMigrationLeavesTheOlderDataForTheNextStart) {
  const Document older{{"config", storedText(QStringLiteral("old_settings_script_props.json"))}};
  // Each listed step of writing a file is made to fail in turn, each time from the same older
  // document.
  for (const FileWriteStep step : kFileWriteSteps) {
    SCOPED_TRACE(fileWriteStepName(step));
    arrange(older);
    {
      // The fault ends with this block, so what follows can write again.
      const FileWriteFault fault(step, QStringLiteral("scripts/"));
      EXPECT_TRUE(failureText<std::runtime_error>([&] { load(); }).endsWith(diskFullReason()));
    }
    reopen();
    EXPECT_EQ(onDisk(), older);
    // Hidden files are listed too, so a temporary file left behind would be noticed.
    EXPECT_TRUE(QDir(supportFile(QStringLiteral("scripts")))
                    .entryList(QDir::Files | QDir::Hidden)
                    .isEmpty());
  }
  load();
  EXPECT_EQ(
      QDir(supportFile(QStringLiteral("scripts"))).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(StoredConfigTest, OlderDataOfTheWrongFormFailsTheMigration) {
  const struct {
    const char* what;
    const char* old;
  } cases[] = {
      {"access control not an object", R"({"accessControl": []})"},
      {"vpn settings not an object", R"({"accessControl": {}, "vpnProps": 3})"},
      {"rule id not a text", R"({"rules": [{"id": 7, "value": "MATCH,DIRECT"}]})"},
      {"rule without a value", R"({"rules": [{"id": "r"}]})"},
      {"profile id not a text", R"({"profiles": [{"id": 1, "autoUpdateDuration": 1}]})"},
      {"profile without update interval", R"({"profiles": [{"id": "p"}]})"},
      {"unknown overwrite type",
       R"({"profiles": [{"id": "p", "autoUpdateDuration": 1, "overwrite": {"type": "other"}}]})"},
      {"script label not a text", R"({"scripts": [{"id": "s", "label": 1, "content": ""}]})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // migrateOldSettings is called without a store here, so the failure is its own; the ids just
    // need to be distinct.
    qint64 id = 0;
    EXPECT_THROW(migrateOldSettings(Json::parse(c.old), {dir.path(), [&id] { return ++id; }}),
                 Json::exception);
  }
}

TEST_F(StoredConfigTest, ManySavesWithinTheDelayWriteOnceWithTheLastConfig) {
  arrange(Document::object());
  KeyedDebouncer debouncer;
  Config current;
  int reads = 0;
  // The saver gets a function, not a Config, so it takes the settings when it writes; reads counts
  // how often that happens.
  ConfigSaver saver(
      *preferences,
      [&] {
        ++reads;
        return current;
      },
      debouncer);
  for (int port : {7001, 7002, 7003}) {
    current.patchClashConfig.mixedPort = port;
    saver.savePreferences();
    // Shorter than the saver's delay, so each call falls within the wait started before it.
    spinFor(100ms);
  }
  EXPECT_EQ(reads, 0);
  // onDisk() flushes first, so an absent config means no save was made, not that one is pending in
  // the store.
  EXPECT_FALSE(onDisk().contains("config"));
  ASSERT_TRUE(waitUntil([&] { return reads == 1; }));
  // Time for a second write to show itself if the three calls had not been joined.
  spinFor(800ms);
  EXPECT_EQ(reads, 1);
  // 7003 was set last; a Config taken at the first call would give 7001.
  EXPECT_EQ(Json::parse(onDisk().at("config").get<std::string>())
                .get<Config>()
                .patchClashConfig.mixedPort,
            7003);
}

// No credential service on the bus: every call fails, and is counted.
class MissingSecretService : public SecretStore {
 public:
  // Reports the failure through the error field of a completed task instead of throwing; write and
  // remove do likewise.
  QCoro::Task<SecretRead> read(QString) override {
    ++calls;
    SecretRead failed;
    failed.error = kMissing;
    co_return failed;
  }
  QCoro::Task<SecretStatus> write(QString, QString) override {
    ++calls;
    SecretStatus failed;
    failed.error = kMissing;
    co_return failed;
  }
  QCoro::Task<SecretStatus> remove(QString) override {
    ++calls;
    SecretStatus failed;
    failed.error = kMissing;
    co_return failed;
  }

  static inline const QString kMissing =
      QStringLiteral("No credential service is available: there is no session bus.");
  // Counts reads, writes and removals alike, so an unchanged number means the store was not asked
  // at all.
  int calls = 0;
};

// The secure store is asked only for a WebDAV password that changed: saves without one leave it
// alone (nothing to log where there is no service), and an entry that could not be read is not
// removed by a save that did not touch it.
TEST_F(StoredConfigTest, SavesWriteTheWebDavPasswordOnlyWhenItChanged) {
  MissingSecretService missing;
  arrange({{"version", 1}, {"config", storedText(QStringLiteral("current_settings.json"))}});
  ConfigPreferences stored(*store, missing);
  // Needed as an argument only: readable settings at version 1 call for no migration.
  MigrationCallback unused = [](MigrationData) -> QCoro::Task<Config> {
    const Config defaults;
    co_return defaults;
  };
  Config config = await(loadStoredConfig(stored, stored.readStoredConfigMap(), unused,
                                         OldSettingsContext{dir.path(), [] { return 1; }}));
  // Loading may itself ask the secret store, so later counts are measured from here.
  const int afterLoad = missing.calls;
  config.patchClashConfig.mixedPort = 7001;
  EXPECT_TRUE(await(stored.saveConfigPreference(config)));
  config.patchClashConfig.mixedPort = 7002;
  EXPECT_TRUE(await(stored.saveConfigPreference(config)));
  EXPECT_EQ(missing.calls, afterLoad);

  config.davProps = DAVProps{QStringLiteral("https://dav.example/"), QStringLiteral("ann"),
                             QStringLiteral("dav-secret"), QStringLiteral("b.zip")};
  // The save reports success even though the password could not be stored: its result speaks for
  // the settings alone.
  EXPECT_TRUE(await(stored.saveConfigPreference(config)));
  EXPECT_EQ(missing.calls, afterLoad + 1);

  MemorySecretStore working;
  ConfigPreferences kept(*store, working);
  EXPECT_TRUE(await(kept.saveConfigPreference(config)));
  EXPECT_TRUE(await(kept.saveConfigPreference(config)));
  EXPECT_EQ(await(working.read(DavPasswordStore::key())).value, QStringLiteral("dav-secret"));
}

}  // namespace
