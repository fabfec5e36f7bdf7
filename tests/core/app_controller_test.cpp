#include "core/app_controller.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include "base/keyed_debouncer.h"
#include "base/periodic_tasks.h"
#include "core/core_authorizer.h"
#include "core/core_config_paths.h"
#include "core/core_lifecycle.h"
#include "core/core_runtime.h"
#include "core/core_setup_steps.h"
#include "core/geodata_seeder.h"
#include "core/override_script_runner.h"
#include "core/profile_config.h"
#include "core/profile_downloader.h"
#include "core/request_service.h"
#include "fake_core_fixture.h"
#include "fake_tools.h"
#include "model/loading_notifier.h"
#include "model/proxy_providers.h"
#include "model/proxy_selection.h"
#include "model/runtime_providers.h"
#include "model/settings_providers.h"
#include "model/setup_providers.h"
#include "platform/app_directories.h"
#include "platform/memory_secret_store.h"
#include "platform/preferences_store.h"
#include "profiles/app_database.h"
#include "profiles/database_app_data_source.h"
#include "profiles/subscription_profile.h"
#include "recording_shell.h"
#include "recording_ui.h"
#include "tiny_server.h"

namespace {

// The stand-in core answers the file's own keys; the real core names the rule list "rule".
const QByteArray kProfileYaml = R"(proxies:
  - {name: "Tokyo 1", type: ss, server: t1.example.net, port: 8388}
  - {name: "Osaka 2", type: ss, server: o2.example.net, port: 8388}
proxy-groups:
  - {name: Proxy, type: select, proxies: ["Tokyo 1", "Osaka 2", DIRECT]}
rule:
  - MATCH,Proxy
)";

QString profilePath(qint64 id) { return profilesPath() + QStringLiteral("/%1.yaml").arg(id); }

// The whole controller over the stand-in core: runtime, lifecycle, downloader, the real set-up
// steps and a real profiles table. The profile files live in the shared support folder, so
// every test uses ids of its own.
class AppControllerTest : public FakeCoreTest {
 protected:
  explicit AppControllerTest(CoreTiming timing = {})
      : FakeCoreTest(timing),
        runtime(container, *client, events, ui),
        authorizer(tools.tools(), QStringLiteral(QUORVANE_FAKE_CORE)),
        seeder(testDataPath(QStringLiteral("geodata")), home.path()),
        lifecycle(container, *client, runtime, authorizer, seeder, home.path(), ui,
                  QStringLiteral(QUORVANE_FAKE_CORE)),
        loading(LoadingTag::proxies),
        requests(downloadOptions()),
        downloader(requests, *client, appHomePath(), home.path()),
        preferences(home.filePath(QStringLiteral("preferences.json"))),
        setup(CoreSetupSteps::Sources{
            *client, lifecycle, runtime, container, downloader,
            CoreConfigSources{[this](qint64 id) { return getProfileConfig(*client, id); }, scripts,
                              preferences, secrets},
            home.filePath(QStringLiteral("config.yaml")), QStringLiteral("Test/1")}),
        controller(AppController::Services{
            *client, lifecycle, container, periodic, debouncer, shell, &loading, setup.steps(),
            [this] { ++subscriptionRefreshes; },
            [this](Profile profile) { return downloader.downloadProfile(std::move(profile)); }}) {
    container.setStartValue(versionProvider, 14);
    container.setStartValue(appDataSourceProvider, &dataSource);
  }

  ~AppControllerTest() override {
    for (const QString& path : created) QFile::remove(path);
  }

  static RequestServiceOptions downloadOptions() {
    RequestServiceOptions options;
    options.transferTimeout = 2s;
    options.userAgent = [] { return QStringLiteral("Test/1"); };
    options.route = [] { return ProxyRoute{}; };
    return options;
  }

  void connect(const Json& scenario = Json::object()) {
    ASSERT_EQ(startCore(scenario), QString());
    ASSERT_TRUE(initialise());
    container.notifier(initProvider).setState(true);
  }

  void writeProfileFile(qint64 id) {
    ASSERT_TRUE(QDir().mkpath(profilesPath()));
    QFile file(profilePath(id));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(kProfileYaml);
    created.append(profilePath(id));
  }

  Profile addProfile(qint64 id, bool current = true) {
    writeProfileFile(id);
    Profile profile;
    profile.id = id;
    profile.label = QStringLiteral("Profile %1").arg(id);
    profile.lastUpdateDate = QDateTime::fromMSecsSinceEpoch(1000);
    container.notifier(profilesProvider).putProfile(profile);
    if (current) container.notifier(currentProfileIdProvider).setState(id);
    return profile;
  }

  // A profile update as after a re-download: the set-up state changes.
  void touchProfile(qint64 id) {
    Profile profile = *container.read(profileProvider(id));
    profile.lastUpdateDate = profile.lastUpdateDate->addSecs(60);
    container.notifier(profilesProvider).putProfile(profile);
  }

  int count(const char* method) const {
    int found = 0;
    for (const Json& action : receivedActions()) found += action.value("method", "") == method;
    return found;
  }

  qsizetype indexOf(const char* method) const {
    const QList<Json> actions = receivedActions();
    for (qsizetype i = 0; i < actions.size(); ++i)
      if (actions[i].value("method", "") == method) return i;
    return -1;
  }

  void applyUnforced() { await(controller.applyProfile(ApplyRequest{})); }

  AppDatabase database{home.filePath(QStringLiteral("database.sqlite"))};
  DatabaseAppDataSource dataSource{database};
  ProviderContainer container;
  // The settings and the TUN state live while they are watched, as in the app.
  Subscription keepSettings = container.listen(configProvider, [](const Config&, const Config&) {});
  Subscription keepTun = container.listen(realTunEnableProvider, [](bool, bool) {});
  RecordingUi ui;
  FakeTools tools;
  CoreRuntime runtime;
  CoreAuthorizer authorizer;
  GeodataSeeder seeder;
  CoreLifecycle lifecycle;
  PeriodicTasks periodic;
  KeyedDebouncer debouncer;
  RecordingShell shell;
  LoadingNotifier loading;
  RequestService requests;
  ProfileDownloader downloader;
  PreferencesStore preferences;
  MemorySecretStore secrets;
  OverrideScriptRunner scripts;
  CoreSetupSteps setup;
  AppController controller;
  int subscriptionRefreshes = 0;
  QStringList created;
};

TEST_F(AppControllerTest, StartSetsUpThenSamplesTrafficEveryTwoSecondsUntilStopResets) {
  const Json total = Json(Json{{"up", 30}, {"down", 40}}.dump());
  connect({{"methods", {{"getTotalTraffic", {{"data", total}}}}}});
  addProfile(7101);

  await(controller.updateStatus(true, true));
  EXPECT_FALSE(controller.startUpActionPending());
  EXPECT_TRUE(shell.messages.isEmpty()) << shell.messages.join('\n').toStdString();
  // The stand-in deciphered config.yaml: the profile's group came back from it.
  EXPECT_TRUE(waitUntil([&] {
    return findGroupByName(container.read(groupsProvider), QStringLiteral("Proxy")) != nullptr;
  }));
  QFile config(home.filePath(QStringLiteral("config.yaml")));
  ASSERT_TRUE(config.open(QIODevice::ReadOnly));
  EXPECT_FALSE(config.readAll().contains("Tokyo 1"));
  EXPECT_TRUE(waitUntil([&] { return count("startListener") == 1; }));
  EXPECT_LT(indexOf("setupConfig"), indexOf("startListener"));

  ASSERT_TRUE(waitUntil([&] { return count("getTraffic") == 1; }));
  QElapsedTimer clock;
  clock.start();
  ASSERT_TRUE(waitUntil([&] { return count("getTraffic") == 2; }, 5s));
  EXPECT_GE(clock.elapsed(), 1800);
  EXPECT_TRUE(waitUntil([&] { return container.read(totalTrafficProvider) == Traffic{30, 40}; }));
  // Equal samples are kept once.
  EXPECT_EQ(container.read(trafficsProvider).size(), 1);
  EXPECT_TRUE(container.read(runTimeProvider).has_value());

  await(controller.updateStatus(false));
  EXPECT_EQ(count("stopListener"), 1);
  EXPECT_TRUE(container.read(trafficsProvider).isEmpty());
  EXPECT_EQ(container.read(totalTrafficProvider), Traffic{});
  EXPECT_FALSE(container.read(runTimeProvider));
  EXPECT_FALSE(periodic.isFastActive());
  EXPECT_EQ(subscriptionRefreshes, 1);
  EXPECT_TRUE(waitUntil([&] { return count("resetTraffic") == 1; }));
}

TEST_F(AppControllerTest, BurstsGiveOneSetUpAndAFailedSetUpIsRetried) {
  connect();
  addProfile(7102);
  applyUnforced();  // nothing before the first forced apply
  EXPECT_EQ(count("setupConfig"), 0);
  await(controller.applyProfile(ApplyRequest{true, true, {}}));
  EXPECT_EQ(count("setupConfig"), 1);

  touchProfile(7102);
  auto first = controller.applyProfile(ApplyRequest{});
  auto second = controller.applyProfile(ApplyRequest{});
  await(std::move(second));
  await(std::move(first));
  EXPECT_EQ(count("setupConfig"), 2);

  // The profile file is gone: the build fails before setupConfig and is shown.
  QFile::remove(profilePath(7102));
  touchProfile(7102);
  applyUnforced();
  ASSERT_EQ(shell.messages.size(), 1);
  EXPECT_TRUE(shell.messages[0].contains(QStringLiteral("7102.yaml")))
      << shell.messages[0].toStdString();
  EXPECT_EQ(count("setupConfig"), 2);

  writeProfileFile(7102);
  applyUnforced();
  EXPECT_EQ(count("setupConfig"), 3);
  EXPECT_EQ(shell.messages.size(), 1);
}

// Replies are awaited briefly, for a stand-in core that leaves one method unanswered.
class AppControllerUnansweredTest : public AppControllerTest {
 protected:
  AppControllerUnansweredTest() : AppControllerTest(briefReplies()) {}

  static CoreTiming briefReplies() {
    CoreTiming timing;
    timing.requestTimeout = 1500ms;
    return timing;
  }

  QByteArray configFile() const {
    QFile file(home.filePath(QStringLiteral("config.yaml")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // After a set-up that succeeded, the core is started again leaving the method unanswered:
  // the next set-up fails with the message and is not taken as applied, so the next unforced
  // apply tries again; config.yaml stays as it was when the profile was not read.
  void expectUnansweredSetUpFails(const char* method, qint64 id) {
    connect();
    addProfile(id);
    await(controller.applyProfile(ApplyRequest{true, true, {}}));
    ASSERT_TRUE(shell.messages.isEmpty()) << shell.messages.join('\n').toStdString();
    const QByteArray applied = configFile();
    await(client->connection().stopCoreProcess(true));
    connect({{"methods", {{method, {{"reply", "none"}}}}}});

    touchProfile(id);
    applyUnforced();
    ASSERT_EQ(shell.messages.size(), 1);
    EXPECT_TRUE(shell.messages[0].contains(QStringLiteral("did not answer")))
        << shell.messages[0].toStdString();
    const bool profileRead = std::string(method) != "getConfig";
    EXPECT_EQ(count("setupConfig"), profileRead ? 2 : 1);
    if (!profileRead) {
      EXPECT_EQ(configFile(), applied);
    }

    applyUnforced();
    EXPECT_EQ(count(method), 3);
    EXPECT_EQ(shell.messages.size(), 2);
  }
};

TEST_F(AppControllerUnansweredTest, NoReplyToTheProfileReadFailsTheSetUp) {
  expectUnansweredSetUpFails("getConfig", 7120);
}

TEST_F(AppControllerUnansweredTest, NoReplyToSetupConfigFailsTheSetUp) {
  expectUnansweredSetUpFails("setupConfig", 7121);
}

TEST_F(AppControllerTest, AMissingProfileFileIsDownloadedBeforeTheSetUp) {
  connect();
  TinyServer server;
  server.routes["/sub"] =
      Route{200, "Content-Disposition: attachment; filename=\"Night.yaml\"\r\n", kProfileYaml};
  Profile profile;
  profile.id = 7110;
  profile.url = server.url(QStringLiteral("127.0.0.1"), "/sub");
  created.append(profilePath(7110));
  QFile::remove(profilePath(7110));
  container.notifier(profilesProvider).putProfile(profile);
  container.notifier(currentProfileIdProvider).setState(profile.id);

  await(controller.applyProfile(ApplyRequest{true, true, {}}));
  EXPECT_TRUE(shell.messages.isEmpty()) << shell.messages.join('\n').toStdString();
  EXPECT_TRUE(QFile::exists(profilePath(7110)));
  const std::optional<Profile> stored = container.read(currentProfileProvider);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->label, QStringLiteral("Night.yaml"));
  EXPECT_TRUE(stored->lastUpdateDate);
  EXPECT_EQ(count("setupConfig"), 1);
}

TEST_F(AppControllerTest, TheAutomaticUpdateDownloadsDueProfilesPastAFailingOne) {
  connect();
  TinyServer server;
  server.routes["/sub"] = Route{200, {}, kProfileYaml};
  const auto subscribed = [&](qint64 id, const QByteArray& path) {
    Profile profile;
    profile.id = id;
    profile.label = QStringLiteral("Profile %1").arg(id);
    profile.autoUpdate = true;
    profile.autoUpdateDuration = std::chrono::hours(24);
    profile.url = server.url(QStringLiteral("127.0.0.1"), path);
    created.append(profilePath(id));
    QFile::remove(profilePath(id));
    container.notifier(profilesProvider).putProfile(profile);
  };
  subscribed(7113, "/gone");
  subscribed(7114, "/sub");
  await(controller.autoUpdateProfiles());
  EXPECT_FALSE(QFile::exists(profilePath(7113)));
  EXPECT_TRUE(QFile::exists(profilePath(7114)));
  EXPECT_TRUE(container.read(profileProvider(7114))->lastUpdateDate);
  EXPECT_FALSE(container.read(profileProvider(7113))->lastUpdateDate);
}

TEST_F(AppControllerTest, RestartsApplyWhileStoppedAndStartAgainWhileRunning) {
  connect();
  addProfile(7109);
  await(lifecycle.restartCore());
  EXPECT_EQ(count("setupConfig"), 1);
  EXPECT_EQ(count("startListener"), 0);

  await(controller.updateStatus(true, true));
  await(lifecycle.restartCore());
  EXPECT_EQ(count("setupConfig"), 3);
  EXPECT_TRUE(waitUntil([&] { return count("startListener") == 2; }));

  // A start without init finds the core gone: the restart starts the proxy again.
  await(client->connection().stopCoreProcess(true));
  EXPECT_FALSE(client->isCoreConnected());
  await(controller.updateStatus(true));
  EXPECT_TRUE(client->isCoreConnected());
  EXPECT_EQ(count("setupConfig"), 4);
  EXPECT_TRUE(waitUntil([&] { return count("startListener") == 3; }));
}

TEST_F(AppControllerTest, NewTunRightsRestartTheCoreAndTheSetUpRunsAfterTheRestart) {
  connect();
  addProfile(7112);
  tools.setAnswers(QStringLiteral("stat"), R"([{"stdout": "staff:staff -rwxr-xr-x"}])");
  tools.setAnswers(QStringLiteral("osascript"), R"([{"exit": 0}])");
  ClashConfig patch;
  patch.tun.enable = true;
  container.notifier(patchClashConfigProvider).setState(patch);

  auto apply = controller.applyProfile(ApplyRequest{true, true, {}});
  ASSERT_TRUE(waitUntil([&] {
    for (const FakeTools::Call& call : tools.calls())
      if (call.tool == QLatin1String("osascript")) return true;
    return false;
  }));
  tools.setAnswers(QStringLiteral("stat"), R"([{"stdout": "root:admin -rwsr-x---"}])");
  // The restart's own apply waits for the interrupted one instead of deadlocking with it.
  await(std::move(apply));
  EXPECT_TRUE(shell.messages.isEmpty()) << shell.messages.join('\n').toStdString();
  EXPECT_TRUE(container.read(realTunEnableProvider));
  EXPECT_EQ(count("initClash"), 2);
  EXPECT_EQ(count("setupConfig"), 1);
}

TEST_F(AppControllerTest, DeletingProfilesMovesTheCurrentOneOnAndStopsAfterTheLast) {
  connect();
  addProfile(7103);
  addProfile(7104, false);
  addProfile(7105, false);
  await(controller.updateStatus(true, true));
  EXPECT_TRUE(waitUntil([&] { return container.read(runTimeProvider).has_value(); }));

  await(controller.deleteProfile(7104));
  EXPECT_EQ(container.read(currentProfileIdProvider), 7103);
  EXPECT_FALSE(QFile::exists(profilePath(7104)));
  EXPECT_TRUE(waitUntil([&] {
    for (const Json& action : receivedActions())
      if (action.value("method", "") == "deleteFile")
        return action["data"] == Json((profilesPath() + "/providers/7104").toStdString());
    return false;
  }));

  await(controller.deleteProfile(7103));
  EXPECT_EQ(container.read(currentProfileIdProvider), 7105);
  EXPECT_TRUE(container.read(runTimeProvider).has_value());

  await(controller.deleteProfile(7105));
  EXPECT_TRUE(container.read(profilesProvider).isEmpty());
  EXPECT_FALSE(container.read(currentProfileIdProvider));
  EXPECT_TRUE(waitUntil([&] { return count("stopListener") == 1; }));
  EXPECT_TRUE(waitUntil([&] { return !container.read(runTimeProvider).has_value(); }));
}

TEST_F(AppControllerTest, ChoicesAreRecordedInTheCurrentProfile) {
  Group global;
  global.name = QStringLiteral("GLOBAL");
  global.all = {Proxy{QStringLiteral("DIRECT"), QStringLiteral("Direct"), {}},
                Proxy{QStringLiteral("REJECT"), QStringLiteral("Reject"), {}},
                Proxy{QStringLiteral("Tokyo 1"), QStringLiteral("Shadowsocks"), {}}};
  container.notifier(groupsProvider).setState({global});

  // Without a current profile the name is only resolved.
  EXPECT_EQ(controller.selectProxyInCurrentProfile("GLOBAL", "DIRECT"), "Tokyo 1");
  EXPECT_TRUE(container.read(profilesProvider).isEmpty());

  addProfile(7106);
  EXPECT_EQ(controller.selectProxyInCurrentProfile("GLOBAL", "REJECT"), "Tokyo 1");
  EXPECT_EQ(controller.selectProxyInCurrentProfile("Proxy", "DIRECT"), "DIRECT");
  EXPECT_EQ(container.read(selectedMapProvider),
            (QMap<QString, QString>{{"GLOBAL", "Tokyo 1"}, {"Proxy", "DIRECT"}}));

  EXPECT_FALSE(controller.readCurrentGroupName());
  controller.setCurrentGroupName(QStringLiteral("Proxy"));
  EXPECT_EQ(controller.readCurrentGroupName(), QStringLiteral("Proxy"));
  EXPECT_EQ(controller.bumpSortNum(), 0);
  EXPECT_EQ(container.read(sortNumProvider), 1);
}

TEST_F(AppControllerTest, SavingReappliesOnlyTheCurrentProfile) {
  const Profile current = addProfile(7107);
  Profile other = current;
  other.id = 7108;
  controller.saveProfileAndReapply(other);
  EXPECT_FALSE(debouncer.isPending(FunctionTag::applyProfile));
  controller.saveProfileAndReapply(current);
  EXPECT_TRUE(debouncer.isPending(FunctionTag::applyProfile));
  debouncer.cancel(FunctionTag::applyProfile);

  Profile third = current;
  third.id = 7111;
  controller.saveProfileAndSelectIfNone(third);
  EXPECT_EQ(container.read(currentProfileIdProvider), 7107);
  container.notifier(currentProfileIdProvider).setState(std::nullopt);
  controller.saveProfileAndSelectIfNone(third);
  EXPECT_EQ(container.read(currentProfileIdProvider), 7111);
  EXPECT_EQ(container.read(profilesProvider).size(), 3);
}

TEST_F(AppControllerTest, TogglesNegateOneFlagAndKeepTheRest) {
  AppSettingProps settings;
  settings.testUrl = QStringLiteral("https://probe.example/");
  container.notifier(appSettingProvider).setState(settings);
  ClashConfig patch;
  patch.tun.device = QStringLiteral("utun9");
  container.notifier(patchClashConfigProvider).setState(patch);
  const NetworkProps network = container.read(networkSettingProvider);

  controller.toggleAutoLaunch();
  controller.toggleShowTrayTitle();
  controller.toggleSystemProxy();
  controller.toggleTun();
  AppSettingProps expectedSettings = settings;
  expectedSettings.autoLaunch = !settings.autoLaunch;
  expectedSettings.showTrayTitle = !settings.showTrayTitle;
  EXPECT_EQ(container.read(appSettingProvider), expectedSettings);
  NetworkProps expectedNetwork = network;
  expectedNetwork.systemProxy = !network.systemProxy;
  EXPECT_EQ(container.read(networkSettingProvider), expectedNetwork);
  ClashConfig expectedPatch = patch;
  expectedPatch.tun.enable = true;
  EXPECT_EQ(container.read(patchClashConfigProvider), expectedPatch);

  controller.toggleTun();
  EXPECT_EQ(container.read(patchClashConfigProvider), patch);
}

TEST_F(AppControllerTest, ScriptsAttachToTheSubscriptionProfile) {
  controller.removeScriptFromSubscription();  // nothing attached: nothing happens
  EXPECT_TRUE(container.read(profilesProvider).isEmpty());
  EXPECT_TRUE(shell.messages.isEmpty());

  controller.applyScriptToSubscription(12);
  ASSERT_EQ(container.read(profilesProvider).size(), 1);
  Profile subscription = container.read(profilesProvider).first();
  EXPECT_EQ(subscription.id, subscriptionProfileId);
  EXPECT_TRUE(subscription.url.isEmpty());
  EXPECT_EQ(subscription.overwriteType, OverwriteType::script);
  EXPECT_EQ(subscription.scriptId, 12);
  EXPECT_FALSE(debouncer.isPending(FunctionTag::applyProfile));  // not the current profile

  container.notifier(currentProfileIdProvider).setState(subscriptionProfileId);
  controller.removeScriptFromSubscription();
  subscription = container.read(profilesProvider).first();
  EXPECT_EQ(subscription.overwriteType, OverwriteType::standard);
  EXPECT_FALSE(subscription.scriptId);
  EXPECT_TRUE(debouncer.isPending(FunctionTag::applyProfile));
  debouncer.cancel(FunctionTag::applyProfile);
  EXPECT_EQ(shell.messages,
            (QStringList{QStringLiteral("Script applied to subscription configuration"),
                         QStringLiteral("Script application removed")}));
}

}  // namespace
