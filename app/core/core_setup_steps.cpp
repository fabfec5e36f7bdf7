/*
 * Supplies the steps that set up a profile on the core, bundled as callbacks for a caller that
 * runs them. The steps hand little to one another directly and meet in the providers instead.
 * prepare belongs before configure: its permission check settles realTunEnableProvider, which
 * configure copies into the config it writes. A false from prepare means that the setup is not to
 * go on, and refresh reads back what the core holds once it is configured.
 */
#include "core/core_setup_steps.h"

#include <QCoroFuture>

#include "base/app_logger.h"
#include "core/core_client.h"
#include "core/core_config_builder.h"
#include "core/core_config_file.h"
#include "core/core_lifecycle.h"
#include "core/core_runtime.h"
#include "core/profile_downloader.h"
#include "model/proxy_providers.h"
#include "model/runtime_providers.h"
#include "model/settings_providers.h"
#include "model/setup_providers.h"
#include "state/async_data.h"
#include "state/provider_container.h"

CoreSetupSteps::CoreSetupSteps(Sources sources) : sources_(std::move(sources)) {}

// The callbacks capture this, so the object must outlive the returned steps and any step still
// running.
SetupSteps CoreSetupSteps::steps() {
  SetupSteps result;
  result.currentProfileId = [this] { return sources_.container.read(currentProfileIdProvider); };
  result.readSetupState = [this](std::optional<qint64> profileId) {
    return readSetupState(profileId);
  };
  result.prepare = [this] { return prepare(); };
  result.configure = [this](SetupState state, std::function<void()> onSent) {
    return configure(std::move(state), std::move(onSent));
  };
  result.refresh = [this] { return refresh(); };
  return result;
}

QCoro::Task<SetupState> CoreSetupSteps::readSetupState(std::optional<qint64> profileId) {
  QFuture<SetupState> data = asyncData(sources_.container, setupStateProvider(profileId));
  const SetupState state = co_await data;
  co_return state;
}

QCoro::Task<bool> CoreSetupSteps::prepare() {
  // A core that ended by itself is set up when it is started again; asking the gone one would
  // wait for it and then report its silence.
  if (!sources_.core.isCoreConnected() && !sources_.core.connection().hasCoreProcess()) {
    appLog(QStringLiteral("setup skipped: no core runs"));
    co_return false;
  }
  ProviderContainer& container = sources_.container;
  if (const std::optional<Profile> current = container.read(currentProfileProvider)) {
    auto check = sources_.downloader.checkProfileFile(*current);
    const std::optional<Profile> downloaded = co_await std::move(check);
    // Without a result the stored profile stays as it is.
    if (downloaded) container.notifier(profilesProvider).putProfile(*downloaded);
  }
  // Read after the wait for the profile file, so that a switch changed during it counts.
  const bool tun = container.read(patchClashConfigProvider).tun.enable;
  auto permission = sources_.lifecycle.checkTunPermission(tun);
  const Result<bool> granted = co_await std::move(permission);
  // An error means that the check restarted the core, so this setup is given up. TUN that was
  // refused still comes back as a success, and the setup goes on without it.
  co_return granted.type != ResultType::error;
}

QCoro::Task<std::optional<QString>> CoreSetupSteps::configure(SetupState state,
                                                              std::function<void()> onSent) {
  ProviderContainer& container = sources_.container;
  ClashConfig realPatch = container.read(patchClashConfigProvider);
  // The setting alone is not enough: when it says on but the rights were not obtained, the real
  // state is off, and off is what goes into the file.
  realPatch.tun.enable = container.read(realTunEnableProvider);
  const CoreConfigInputs inputs = coreConfigInputs(state, container, sources_.userAgent);
  auto prepare = prepareCoreConfig(std::move(realPatch), inputs, sources_.config);
  CoreConfigJob job = co_await std::move(prepare);
  QFuture<void> written = writeCoreConfig(sources_.configPath, std::move(job));
  // The write has to finish before setupConfig is sent, or the core could be told of a config that
  // is only partly on disk. The parameters built next hold just the selected proxies and the test
  // URL.
  co_await written;
  // Built after the waits above, so that it holds the selection as it stands when the request is
  // sent.
  const SetupParams params = makeSetupParams(container);
  auto reply = sources_.core.setupConfig(params, onSent);
  const std::optional<QString> error = co_await std::move(reply);
  co_return error;
}

QCoro::Task<> CoreSetupSteps::refresh() {
  // updateGroups catches the failures of its reads and publishes an empty list, so the providers
  // are still read after one.
  co_await sources_.runtime.updateGroups();
  co_await updateProviders(sources_.core, sources_.container);
}

SetupParams makeSetupParams(ProviderContainer& container) {
  SetupParams params;
  params.selectedMap = container.read(selectedMapProvider);
  params.testUrl = container.read(appSettingProvider).testUrl;
  return params;
}

// Collects the values in one go: those that belong to the profile come from state, the app-wide
// ones from the providers. The builder then works from a snapshot that later setting changes do
// not touch.
CoreConfigInputs coreConfigInputs(const SetupState& state, ProviderContainer& container,
                                  const QString& userAgent) {
  const NetworkProps& network = container.read(networkSettingProvider);
  CoreConfigInputs inputs;
  inputs.profileId = state.profileId;
  inputs.overwriteType = state.overwriteType;
  inputs.addedRules = state.addedRules;
  // A profile without a script leaves scriptId at its default.
  if (state.script) inputs.scriptId = state.script->id;
  inputs.overrideDns = container.read(overrideDnsProvider);
  inputs.appendSystemDns = network.appendSystemDns;
  inputs.routeMode = network.routeMode;
  inputs.userAgent = userAgent;
  return inputs;
}

// Replaces the whole list, whereas CoreRuntime::refreshProvider exchanges a single entry in it.
QCoro::Task<> updateProviders(CoreClient& core, ProviderContainer& container) {
  auto read = core.getExternalProviders();
  const QList<ExternalProvider> providers = co_await std::move(read);
  container.notifier(providersProvider).setState(providers);
}
