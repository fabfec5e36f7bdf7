/*
 * Runs the start-up of the application against a fake core and checks what it does in which order,
 * and what it leaves behind. The fixture holds the hooks through which the start-up reaches the
 * outside, and the tests replace them with lambdas that note each call. Hooks are therefore set
 * before startUp() builds the object under test. The number of setupConfig and startListener
 * requests shows whether the core was really set up or started. A separate test covers the search
 * for files that belong to no known profile or script.
 */
#include "core/controller_start_up.h"

#include <QCoroFuture>
#include <QFile>
#include <QPromise>

#include "app_controller_fixture.h"
#include "core/orphan_files.h"
#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"

namespace {

void touch(const QString& path) {
  // Opening a file for writing does not create its folders, so they are made first.
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("x");
}

// Profile 1 and script 3 are the known ids. What remains is 7.yaml, provider 9 and script 4, whose
// ids are unknown, and the two notes.txt, whose names are no id at all.
TEST(OrphanFiles, NamesThatAreNoKnownIdAreOrphansFoldersNever) {
  QTemporaryDir support;
  const QString root = support.path();
  for (const char* name :
       {"profiles/1.yaml", "profiles/7.yaml", "profiles/notes.txt", "profiles/providers/1",
        "profiles/providers/9", "scripts/3.js", "scripts/notes.txt", "scripts/4.js"})
    touch(root + QLatin1Char('/') + QLatin1String(name));
  // 42 is an unknown id too, but as a folder it must not be listed.
  QDir().mkpath(root + QStringLiteral("/profiles/providers/42"));

  QStringList orphans = await(listOrphanFiles(root, {1}, {3}));
  // Cuts off the temporary root and the slash after it, leaving paths such as profiles/7.yaml that
  // can be compared.
  for (QString& path : orphans) path.remove(0, root.size() + 1);
  orphans.sort();
  EXPECT_EQ(orphans, (QStringList{"profiles/7.yaml", "profiles/notes.txt", "profiles/providers/9",
                                  "scripts/4.js", "scripts/notes.txt"}));
  // A root that does not exist gives an empty list and no error.
  EXPECT_TRUE(await(listOrphanFiles(root + QStringLiteral("/none"), {}, {})).isEmpty());
}

class ControllerStartUpTest : public AppControllerTest {
 protected:
  ControllerStartUpTest() {
    loadMessages(*parseLocale(QStringLiteral("en")));
    // Replaces the real exit with a count, so a test can tell that no exit was asked for, or
    // exactly one.
    hooks.runExitSequence = [this] { ++exits; };
  }

  // Builds a new object on each call over the same controller and container, so a second start-up
  // sees what the first one changed.
  ControllerStartUp startUp() {
    return ControllerStartUp(ControllerStartUp::Services{controller, lifecycle, *client, container,
                                                         preferences, shell, home.path(), hooks});
  }

  ControllerStartUp::Hooks hooks;
  int exits = 0;
};

TEST_F(ControllerStartUpTest, WithoutAutoRunTheStartUpOnlyAppliesTheProfile) {
  connect();
  addProfile(7301);
  await(startUp().runStartUpAction());
  EXPECT_EQ(count("setupConfig"), 1);
  EXPECT_EQ(count("startListener"), 0);
  // Applying the profile does not use up the start-up action; it stays pending.
  EXPECT_TRUE(controller.startUpActionPending());
}

TEST_F(ControllerStartUpTest, AutoRunStartsTheProxyAndALaterStartUpIsCancelled) {
  connect();
  addProfile(7302);
  // The settings are changed in a copy, which takes effect when setState puts it back.
  AppSettingProps settings = container.read(appSettingProvider);
  settings.autoRun = true;
  container.notifier(appSettingProvider).setState(settings);

  await(startUp().runStartUpAction());
  EXPECT_TRUE(waitUntil([&] { return count("startListener") == 1; }));
  EXPECT_FALSE(controller.startUpActionPending());

  // The number is taken after the first start-up. With the action no longer pending, a second one
  // must leave it unchanged.
  const int setups = count("setupConfig");
  await(startUp().runStartUpAction());
  EXPECT_EQ(count("setupConfig"), setups);
  await(controller.updateStatus(false));
}

TEST_F(ControllerStartUpTest, InitialisationConnectsTheCoreAndEndsReady) {
  addProfile(7303);
  QStringList steps;
  // Restoring the account data fails here, and the start-up has to carry on to the window and the
  // update check all the same.
  hooks.restoreAccountData = [&]() -> QCoro::Task<> {
    steps.append(QStringLiteral("restore"));
    throw std::runtime_error("unreadable cache");
    // Never reached, but it makes the lambda a coroutine: the exception then travels in the task
    // to whoever awaits it and is not thrown out of the call itself.
    co_return;
  };
  hooks.setWindowVisible = [&](bool visible) {
    steps.append(visible ? QStringLiteral("show") : QStringLiteral("hide"));
  };
  hooks.scheduleUpdateCheck = [&] { steps.append(QStringLiteral("update check")); };
  useScenario(Json::object());
  await(startUp().initAppController());
  EXPECT_EQ(steps, (QStringList{"restore", "show", "update check"}));
  EXPECT_TRUE(container.read(initProvider));
  EXPECT_TRUE(client->isCoreConnected());
  EXPECT_EQ(count("setupConfig"), 1);
  EXPECT_EQ(exits, 0);
}

// The profiles due for an update are downloaded beside the start-up: one whose download hangs
// keeps neither the core's start-up action nor the end of the start-up waiting.
TEST_F(ControllerStartUpTest, AHangingProfileDownloadDoesNotHoldTheStartUp) {
  addProfile(7304);
  Profile due = addProfile(7305, false);
  due.url = QStringLiteral("http://127.0.0.1:9/7305.yaml");
  due.autoUpdate = true;
  container.notifier(profilesProvider).putProfile(due);
  // Stands for a download without an end: its future stays unfinished until hold.finish() is
  // called below.
  QPromise<void> hold;
  hold.start();
  QStringList downloads;
  download = [&, pending = hold.future()](Profile profile) -> QCoro::Task<Profile> {
    downloads.append(profile.url);
    co_await pending;
    profile.label = QStringLiteral("downloaded");
    co_return profile;
  };
  useScenario(Json::object());

  // Kept in a variable because the start-up runs on past this statement; a temporary would be
  // destroyed while its coroutine still used it.
  ControllerStartUp start = startUp();
  bool ended = false;
  // The closure is a temporary that is gone once the call returns, while its coroutine goes on.
  // Its state therefore comes in as reference parameters to locals that live longer, and not as
  // captures.
  auto run = [](ControllerStartUp& steps, bool& done) -> QCoro::Task<> {
    co_await steps.initAppController();
    done = true;
  }(start, ended);
  EXPECT_TRUE(waitUntil([&] { return ended; }, 20s));
  // Checked before the release: the download has begun and is still waiting, and yet the start-up
  // has ended.
  EXPECT_EQ(downloads, QStringList{due.url});
  EXPECT_TRUE(container.read(initProvider));
  EXPECT_EQ(count("setupConfig"), 1);

  hold.finish();
  EXPECT_TRUE(waitUntil([&] { return ended; }));
  // Once released, the download must still reach the stored profile, so the result was not dropped
  // when the start-up ended.
  EXPECT_TRUE(waitUntil([&] {
    const Profile* stored = findProfileById(container.read(profilesProvider), 7305);
    return stored && stored->label == QLatin1String("downloaded");
  }));
}

TEST_F(ControllerStartUpTest, ClearingDataRemovesSettingsSecretsDatabaseAndConfigurationThenExits) {
  connect();
  await(preferences.setPreferenceString(QStringLiteral("config"), QStringLiteral("{}")));
  const QString databasePath = home.filePath(QStringLiteral("database.sqlite"));
  const QString configPath = home.filePath(QStringLiteral("config.yaml"));
  const QString geodata = home.filePath(QStringLiteral("GEOIP.dat"));
  touch(configPath);
  // The geodata file lies beside the configuration and must survive the clearing.
  touch(geodata);
  bool secretsCleared = false;
  hooks.clearSecrets = [&]() -> QCoro::Task<> {
    secretsCleared = true;
    co_return;
  };
  // Closes the fixture's own database, whose file is expected to be gone afterwards.
  hooks.closeDatabase = [&]() -> QCoro::Task<> { co_await database.close(); };

  await(startUp().clearDataAction());
  EXPECT_EQ(shell.dialogs, QStringList{QStringLiteral("Are you sure you want to clear all data?")});
  EXPECT_FALSE(preferences.containsPreference(QStringLiteral("config")));
  EXPECT_TRUE(secretsCleared);
  EXPECT_FALSE(QFile::exists(databasePath));
  EXPECT_FALSE(QFile::exists(configPath));
  EXPECT_TRUE(QFile::exists(geodata));
  EXPECT_EQ(exits, 1);
}

}  // namespace
