// A set-up of a large subscription (10,000 proxies, 500 groups of 20 members plus nested groups,
// 5,000 rules) against the stand-in core: configure (build, YAML, cipher, write, setupConfig)
// and the groups and providers read back. Measures the longest slice the UI thread could not
// run anything else in, as the worst lateness of a 5 ms heartbeat.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "core/core_authorizer.h"
#include "core/core_client.h"
#include "core/core_config_paths.h"
#include "core/core_event_stream.h"
#include "core/core_lifecycle.h"
#include "core/core_runtime.h"
#include "core/core_setup_steps.h"
#include "core/core_user_interface.h"
#include "core/geodata_seeder.h"
#include "core/override_script_runner.h"
#include "core/profile_config.h"
#include "core/profile_downloader.h"
#include "core/request_service.h"
#include "large_profile.h"
#include "model/proxy_providers.h"
#include "model/runtime_providers.h"
#include "model/settings_providers.h"
#include "platform/app_directories.h"
#include "platform/memory_secret_store.h"
#include "platform/preferences_store.h"
#include "platform/system_tools.h"
#include "qt_benchmarks.h"
#include "ui_thread_load.h"

namespace {

constexpr int kHeartbeatMs = 5;
// SetupBench writes the profile text to a file whose name spells this number by hand (1.yaml), so
// change both together.
constexpr qint64 kProfileId = 1;

class QuietUi : public CoreUserInterface {
 public:
  void showMessage(const QString&) override {}
  bool isInForeground() const override { return true; }
};

RequestServiceOptions downloadOptions() {
  RequestServiceOptions options;
  options.userAgent = [] { return QStringLiteral("Bench/1"); };
  options.route = [] { return ProxyRoute{}; };
  return options;
}

// The real set-up steps over the stand-in core, with the profile current.
struct SetupBench {
  // Members are built top to bottom and destroyed bottom to top, and the later ones take
  // references to, or paths from, the earlier ones. The folder therefore comes first and is
  // removed last; keep the order when adding a member.
  QTemporaryDir home;
  CoreEventStream events;
  CoreClient client{events};
  ProviderContainer container;
  // The callbacks do nothing: holding the Subscription as a member keeps each provider listened to
  // for the whole run, and it is released before the container it came from.
  Subscription keepSettings = container.listen(configProvider, [](const Config&, const Config&) {});
  Subscription keepTun = container.listen(realTunEnableProvider, [](bool, bool) {});
  Subscription keepGroups =
      container.listen(currentGroupsStateProvider, [](const GroupsState&, const GroupsState&) {});
  QuietUi ui;
  CoreRuntime runtime{container, client, events, ui};
  CoreAuthorizer authorizer{SystemTools::instance(), QStringLiteral(QUORVANE_FAKE_CORE)};
  GeodataSeeder seeder{home.path(), home.path()};
  CoreLifecycle lifecycle{container, client,      runtime, authorizer,
                          seeder,    home.path(), ui,      QStringLiteral(QUORVANE_FAKE_CORE)};
  RequestService requests{downloadOptions()};
  ProfileDownloader downloader{requests, client, appHomePath(), home.path()};
  PreferencesStore preferences{home.filePath(QStringLiteral("preferences.json"))};
  MemorySecretStore secrets;
  OverrideScriptRunner scripts;
  // The lambda captures this and reads client only when called, so it is valid only while this
  // SetupBench lives.
  CoreSetupSteps setup{CoreSetupSteps::Sources{
      client, lifecycle, runtime, container, downloader,
      CoreConfigSources{[this](qint64 id) { return getProfileConfig(client, id); }, scripts,
                        preferences, secrets},
      home.filePath(QStringLiteral("config.yaml")), QStringLiteral("Bench/1")}};

  SetupBench() {
    QDir().mkpath(profilesPath());
    QFile file(profilesPath() + QStringLiteral("/1.yaml"));
    if (!file.open(QIODevice::WriteOnly) || file.write(largeProfileYaml("rule")) < 0)
      qFatal("cannot write the profile");
    // Closing flushes the buffered text, so whoever opens the profile next finds it whole.
    file.close();
    // An empty string means the core started. waitFor runs an event loop until the coroutine
    // finishes, which needs the QCoreApplication made by runQtBenchmarks.
    const QString error =
        QCoro::waitFor(client.connection().startCoreProcess(QStringLiteral(QUORVANE_FAKE_CORE)));
    if (!error.isEmpty()) qFatal("stand-in core: %s", qPrintable(error));
    if (QCoro::waitFor(client.initClash(InitParams{home.path(), 14})) != true)
      qFatal("stand-in core not initialised");
    Profile profile;
    profile.id = kProfileId;
    profile.label = QStringLiteral("Large");
    // The profile is stored before its id becomes current, so the current id does not point at a
    // missing entry in between.
    container.notifier(profilesProvider).putProfile(profile);
    container.notifier(currentProfileIdProvider).setState(kProfileId);
  }
  // A destructor's body runs before any member is destroyed, so the client, its events and the
  // home folder still exist while the core process stops.
  ~SetupBench() { QCoro::waitFor(client.connection().stopCoreProcess(true)); }
};

void BM_SetupStall(benchmark::State& state) {
  SetupBench bench;
  SetupState setupState;
  setupState.profileId = kProfileId;
  // Kept outside the loop: both figures are the worst over all iterations, not an average.
  double worstLateness = 0;
  double longestCpu = 0;
  qsizetype groups = 0;
  for (auto _ : state) {
    // A new load for each iteration, so a gap is measured within one set-up and never across two.
    UiThreadLoad load(true, kHeartbeatMs);
    // Three outcomes end up in one string: no answer becomes the fallback text, an empty string is
    // success, and anything else is the error reported.
    const QString error = QCoro::waitFor(bench.setup.configure(setupState, {}))
                              .value_or(QStringLiteral("the core did not answer the set-up"));
    if (!error.isEmpty()) state.SkipWithError(qPrintable(error));
    QCoro::waitFor(bench.setup.refresh());
    spinEventLoop(std::chrono::milliseconds(50));  // the heartbeat sees the last slice
    // A beat that is on time still leaves a gap of one interval, so that interval is taken off: a
    // longest gap of 42 ms counts as 37 ms late.
    worstLateness = std::max(worstLateness, load.longestGapMs() - kHeartbeatMs);
    longestCpu = std::max(longestCpu, load.longestCpuSliceMs());
    // Read after refresh, so the reported count shows whether the large group list really arrived;
    // the last iteration's value stays.
    groups = bench.container.read(groupsProvider).size();
  }
  state.counters["ui_worst_lateness_ms"] = worstLateness;
  state.counters["ui_longest_cpu_slice_ms"] = longestCpu;
  state.counters["groups"] = double(groups);
}
// The iteration count is fixed instead of being scaled by the library. Real time is used because
// much of a set-up is spent waiting for another process, which this thread's CPU time would not
// show.
BENCHMARK(BM_SetupStall)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // Set before any path is looked up, so that QStandardPaths gives its test locations and the
  // bench stays out of the user's own folders.
  QStandardPaths::setTestModeEnabled(true);
  return runQtBenchmarks(argc, argv);
}
