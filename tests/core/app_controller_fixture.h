#pragma once

#include "core/app_controller.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThreadPool>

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

inline const QByteArray kProfileYaml = R"(proxies:
  - {name: "Tokyo 1", type: ss, server: t1.example.net, port: 8388}
  - {name: "Osaka 2", type: ss, server: o2.example.net, port: 8388}
proxy-groups:
  - {name: Proxy, type: select, proxies: ["Tokyo 1", "Osaka 2", DIRECT]}
rules:
  - MATCH,Proxy
)";

inline QString profilePath(qint64 id) {
  return profilesPath() + QStringLiteral("/%1.yaml").arg(id);
}

// The whole controller over the stand-in core: runtime, lifecycle, downloader, the real set-up
// steps and a real profiles table. The profile files live in the shared support folder, so
// every test uses ids of its own.
class AppControllerTest : public FakeCoreTest {
 protected:
  // Downloads give up after `transferTimeout` without data.
  explicit AppControllerTest(CoreTiming timing = {}, std::chrono::milliseconds transferTimeout = 2s)
      : FakeCoreTest(timing),
        runtime(container, *client, events, ui),
        authorizer(tools.tools(), QStringLiteral(QUORVANE_FAKE_CORE)),
        seeder(testDataPath(QStringLiteral("geodata")), home.path()),
        lifecycle(container, *client, runtime, authorizer, seeder, home.path(), ui,
                  QStringLiteral(QUORVANE_FAKE_CORE)),
        loading(LoadingTag::proxies),
        requests(downloadOptions(transferTimeout)),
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
            [this](Profile profile) { return download(std::move(profile)); }}) {
    container.setStartValue(versionProvider, 14);
    container.setStartValue(appDataSourceProvider, &dataSource);
    runtime.setCoreEndedFollowUp([this] { controller.stopAfterCoreEnded(); });
  }

  ~AppControllerTest() override {
    // The core stops while the controller's parts still live: a set-up it cuts short (one
    // waiting on the config write or on the core's reply) resumes into them, not into freed
    // ones once the stand-in core's own teardown runs the event loop.
    await(client->connection().stopCoreProcess(true));
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
    for (const QString& path : created) QFile::remove(path);
  }

  static RequestServiceOptions downloadOptions(std::chrono::milliseconds transferTimeout) {
    RequestServiceOptions options;
    options.transferTimeout = transferTimeout;
    options.userAgent = [] { return QStringLiteral("Test/1"); };
    options.route = [] { return ProxyRoute{}; };
    return options;
  }

  void connect(const Json& scenario = Json::object()) {
    ASSERT_EQ(startCore(scenario), QString());
    ASSERT_TRUE(initialise());
    container.notifier(initProvider).setState(true);
  }

  // Starts the stand-in as the app does (status connected) and initialises it.
  void connectThroughLifecycle() {
    useScenario(Json::object());
    await(lifecycle.connectCore());
    ASSERT_EQ(container.read(coreStatusProvider), CoreStatus::connected);
    await(lifecycle.initCore());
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
  // The controller's re-download of a profile; tests may stand in for it.
  std::function<QCoro::Task<Profile>(Profile)> download = [this](Profile profile) {
    return downloader.downloadProfile(std::move(profile));
  };
  AppController controller;
  int subscriptionRefreshes = 0;
  QStringList created;
};
