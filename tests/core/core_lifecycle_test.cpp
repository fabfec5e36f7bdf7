#include "core/core_lifecycle.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/core_authorizer.h"
#include "core/core_runtime.h"
#include "core/geodata_seeder.h"
#include "fake_core_fixture.h"
#include "fake_tools.h"
#include "log_capture.h"
#include "model/runtime_providers.h"
#include "model/settings_providers.h"
#include "recording_ui.h"

namespace {

// The runtime and the lifecycle over the stand-in core, seeding from the test's geodata.
class CoreLifecycleTest : public FakeCoreTest {
 protected:
  CoreLifecycleTest()
      : runtime(container, *client, events, ui),
        authorizer(fake.tools(), QStringLiteral(QUORVANE_FAKE_CORE)),
        seeder(testDataPath(QStringLiteral("geodata")), home.filePath(QStringLiteral("support"))),
        lifecycle(container, *client, runtime, authorizer, seeder,
                  home.filePath(QStringLiteral("support")), ui,
                  QStringLiteral(QUORVANE_FAKE_CORE)) {
    // This version must come back in the data of initClash, where a later test looks for 14.
    container.setStartValue(versionProvider, 14);
  }

  // Members are built in this order and destroyed in reverse. The lifecycle is handed the runtime,
  // the authorizer and the seeder, and these in turn need the container, the UI and the fake
  // tools, so moving a member up can hand out an object that is not yet built.
  ProviderContainer container;
  RecordingUi ui;
  FakeTools fake;
  CoreRuntime runtime;
  CoreAuthorizer authorizer;
  GeodataSeeder seeder;
  CoreLifecycle lifecycle;
};

TEST_F(CoreLifecycleTest, ConnectCoreTakesAtLeastTheMinimumAndLogsStandardError) {
  LogCapture log;
  useScenario({{"stderr", "core warming up"}});
  QElapsedTimer timer;
  timer.start();
  await(lifecycle.connectCore());
  // connectCore must not end before 300 ms, however soon the core is up.
  EXPECT_GE(timer.elapsed(), 300);
  // The stand-in connects to the socket named by its one argument.
  EXPECT_EQ(container.read(coreStatusProvider), CoreStatus::connected);
  EXPECT_TRUE(client->connection().isConnected());
  EXPECT_TRUE(waitUntil([&] { return log.levelOf("core warming up") == LogLevel::warning; }));
  EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(CoreLifecycleTest, ACoreThatCannotStartIsDisconnectedAndShown) {
  // A second lifecycle over the same client and container, with a core path that points at
  // nothing. The states and messages it causes therefore show up in the fixture's own objects.
  CoreLifecycle missing(container, *client, runtime, authorizer, seeder, home.path(), ui,
                        home.filePath(QStringLiteral("no-such-core")));
  await(missing.connectCore());
  EXPECT_EQ(container.read(coreStatusProvider), CoreStatus::disconnected);
  ASSERT_EQ(ui.messages.size(), 1);
  EXPECT_FALSE(ui.messages.first().isEmpty());
}

TEST_F(CoreLifecycleTest, InitCoreSeedsMissingGeodataThenInitialisesOnce) {
  const QString support = home.filePath(QStringLiteral("support"));
  ASSERT_TRUE(QDir().mkpath(support));
  QFile kept(QDir(support).filePath(QStringLiteral("GEOIP.dat")));
  // An empty GEOIP.dat is left in place before seeding. Its size is still 0 afterwards, which
  // shows that existing files are not overwritten, even empty ones.
  ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
  kept.close();
  useScenario(Json::object());
  await(lifecycle.connectCore());

  EXPECT_EQ(await(lifecycle.initCore()), QString());
  QFile seeded(QDir(support).filePath(QStringLiteral("GEOIP.metadb")));
  ASSERT_TRUE(seeded.open(QIODevice::ReadOnly));
  // This file was missing, so it must hold the bytes of the test's geodata.
  EXPECT_EQ(seeded.readAll(), "geoip-metadb-fixture");
  EXPECT_EQ(QFileInfo(kept.fileName()).size(), 0);
  const QList<Json> inits = received("initClash");
  ASSERT_EQ(inits.size(), 1);
  // The data of the action is itself a JSON text inside the JSON line, so it is parsed a second
  // time before it is compared.
  EXPECT_EQ(Json::parse(inits.first()["data"].get<std::string>()),
            (Json{{"home-dir", support.toStdString()}, {"version", 14}}));

  // Already initialised: the groups are refreshed instead.
  EXPECT_EQ(await(lifecycle.initCore()), QString());
  EXPECT_EQ(received("initClash").size(), 1);
  EXPECT_FALSE(received("getProxies").isEmpty());
}

TEST_F(CoreLifecycleTest, AFailedGeodataCopyIsReportedAndStopsInitialisation) {
  const QString blocked = home.filePath(QStringLiteral("blocked"));
  QFile file(blocked);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));  // a file where the home directory should be
  file.close();
  // Seeder and lifecycle both get the plain file as their home, so no geodata file can be created
  // below it.
  GeodataSeeder failing(testDataPath(QStringLiteral("geodata")), blocked);
  CoreLifecycle lifecycleWithBadHome(container, *client, runtime, authorizer, failing, blocked, ui,
                                     QStringLiteral(QUORVANE_FAKE_CORE));
  useScenario(Json::object());
  await(lifecycleWithBadHome.connectCore());
  const QString error = await(lifecycleWithBadHome.initCore());
  EXPECT_FALSE(error.isEmpty());
  // The same text is returned to the caller and shown once, so a caller that showed it again would
  // tell the user twice.
  EXPECT_EQ(ui.messages, QStringList{error});
  // Seeding comes before initialisation, and its failure ends the step before the core hears of
  // it.
  EXPECT_TRUE(received("initClash").isEmpty());
}

TEST_F(CoreLifecycleTest, RestartWaitsForTheOldConnectionAndConnectsAgain) {
  useScenario(Json::object());
  await(lifecycle.connectCore());
  bool oldEnded = false;
  // The client outlives this test's body. The context is destroyed before oldEnded and cuts the
  // connection, so the lambda can never write to a variable that is gone.
  const QObject context;
  QObject::connect(&client->connection(), &CoreConnection::coreConnectionEnded, &context,
                   [&] { oldEnded = true; });
  QList<CoreStatus> statuses;
  const auto subscription = container.listen(coreStatusProvider, [&](CoreStatus, CoreStatus next) {
    // Checked at the very moment the state changes: afterwards both would be true and their order
    // could no longer be seen.
    if (next == CoreStatus::connecting) {
      EXPECT_TRUE(oldEnded);
    }
    statuses.append(next);
  });
  await(lifecycle.restartCore());
  EXPECT_EQ(statuses, (QList<CoreStatus>{CoreStatus::disconnected, CoreStatus::connecting,
                                         CoreStatus::connected}));
  // The locally made crash of the old connection is not shown.
  EXPECT_TRUE(ui.messages.isEmpty());
  // The restart goes on to initialise the new core, without a call to initCore by the test.
  EXPECT_EQ(received("initClash").size(), 1);
}

TEST_F(CoreLifecycleTest, TunPermissionPaths) {
  // Off never prompts.
  EXPECT_EQ(await(lifecycle.checkTunPermission(false)), Result<bool>::success(false));
  EXPECT_TRUE(fake.calls().isEmpty());

  // Already authorised: no prompt, TUN on.
  fake.setAnswers(QStringLiteral("stat"), R"([{"stdout": "root:admin -rwsr-x---\n"}])");
  // The s in rws is the setuid bit and the owner is root, so the core already runs with the rights
  // it needs. The single recorded call is the one to stat; osascript is not run.
  EXPECT_EQ(await(lifecycle.checkTunPermission(true)), Result<bool>::success(true));
  EXPECT_EQ(fake.calls().size(), 1);
  EXPECT_TRUE(container.read(realTunEnableProvider));

  // A refused prompt keeps TUN off.
  container.notifier(realTunEnableProvider).setState(false);
  // An ordinary owner and no setuid bit mean that the rights have to be asked for. The exit code 1
  // of osascript is the refusal.
  fake.setAnswers(QStringLiteral("stat"), R"([{"stdout": "me:staff -rwxr-xr-x\n"}])");
  fake.setAnswers(QStringLiteral("osascript"), R"([{"stderr": "User canceled.", "exit": 1}])");
  EXPECT_EQ(await(lifecycle.checkTunPermission(true)), Result<bool>::success(false));
  EXPECT_FALSE(container.read(realTunEnableProvider));

  // Granted now: the core restarts and the asking step is abandoned.
  useScenario(Json::object());
  fake.setAnswers(QStringLiteral("osascript"), R"([{"exit": 0}])");
  // An error with an empty text tells the caller to give up this step, since the core was started
  // anew. It differs from success(false), which means to go on without TUN.
  EXPECT_EQ(await(lifecycle.checkTunPermission(true)), Result<bool>::error(QString()));
  EXPECT_FALSE(container.read(realTunEnableProvider));
  // The test never calls connectCore, so this state can come only from the restart after the
  // grant.
  EXPECT_EQ(container.read(coreStatusProvider), CoreStatus::connected);
}

TEST_F(CoreLifecycleTest, TunIsRefusedWhereTheRightsCannotBeGranted) {
  // Where the real tool exists, the rights could be granted and the refusal would not take place.
  if (QFileInfo(QStringLiteral("/usr/bin/osascript")).isExecutable())
    GTEST_SKIP() << "this system has the rights tool";
  // An empty directory replaces the one with the fake tools, so that none of them is found.
  QTemporaryDir noTools;
  fake.tools().setToolsDirectory(noTools.path());
  ASSERT_FALSE(authorizer.canGrantRights());
  useScenario(Json::object());
  await(lifecycle.connectCore());
  ClashConfig patch;
  patch.tun.enable = true;
  container.notifier(patchClashConfigProvider).setState(patch);

  // The switch is refused at once: the setting is off again, told once.
  lifecycle.updateConfigDebounced();
  // Read without running the event loop in between: the setting is turned back within the call
  // itself, not when the delayed update is sent.
  EXPECT_FALSE(container.read(patchClashConfigProvider).tun.enable);
  EXPECT_EQ(ui.messages, QStringList{QStringLiteral("TUN is not available on this system")});
  // A step that still asks for TUN goes on without it and without a second message.
  EXPECT_EQ(await(lifecycle.checkTunPermission(true)), Result<bool>::success(false));
  EXPECT_FALSE(container.read(realTunEnableProvider));
  EXPECT_EQ(ui.messages.size(), 1);
  // The push after the refusal reaches the core with TUN off.
  ASSERT_TRUE(waitUntil([&] { return !received("updateConfig").isEmpty(); }));
  // The update is a JSON text inside the action, so it needs its own parse before the TUN value
  // can be read.
  EXPECT_EQ(
      Json::parse(received("updateConfig").first()["data"].get<std::string>())["tun"]["enable"],
      false);
  EXPECT_EQ(ui.messages.size(), 1);
}

TEST_F(CoreLifecycleTest, ParameterPushCarriesTheRealTunState) {
  useScenario(Json::object());
  await(lifecycle.connectCore());
  EXPECT_EQ(await(lifecycle.pushParameters()), QString());
  const QList<Json> updates = received("updateConfig");
  ASSERT_EQ(updates.size(), 1);
  const Json sent = Json::parse(updates.first()["data"].get<std::string>());
  // Nothing in this test has turned the real TUN state on, so the update must say false.
  EXPECT_EQ(sent["tun"]["enable"], false);
  EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(CoreLifecycleTest, ABurstOfParameterChangesSendsOneUpdate) {
  useScenario(Json::object());
  await(lifecycle.connectCore());
  // Five calls without the event loop running between them, so they fall within one delay and must
  // merge into one update.
  for (int i = 0; i < 5; ++i) lifecycle.updateConfigDebounced();
  EXPECT_TRUE(waitUntil([&] { return !received("updateConfig").isEmpty(); }));
  // Keeps running after the first update has arrived, or a late second one would be missed by the
  // count.
  spinFor(800ms);
  EXPECT_EQ(received("updateConfig").size(), 1);
}

}  // namespace
