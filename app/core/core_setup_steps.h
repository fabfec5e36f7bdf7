#pragma once

#include <QCoroTask>
#include <QString>
#include <functional>
#include <optional>

#include "core/core_config_inputs.h"
#include "core/core_config_sources.h"
#include "core/setup_params.h"
#include "core/setup_steps.h"
#include "model/setup_state.h"

class CoreClient;
class CoreLifecycle;
class CoreRuntime;
class ProfileDownloader;
class ProviderContainer;

// The set-up steps over the running core: the profile file and TUN rights first, then the
// configuration built from the providers, written enciphered and announced with setupConfig,
// then the groups and providers read back.
class CoreSetupSteps {
 public:
  struct Sources {
    CoreClient& core;
    CoreLifecycle& lifecycle;
    CoreRuntime& runtime;
    ProviderContainer& container;
    ProfileDownloader& downloader;
    CoreConfigSources config;
    QString configPath;  // config.yaml in the core's home
    QString userAgent;   // the default User-Agent written into the configuration
  };

  explicit CoreSetupSteps(Sources sources);
  CoreSetupSteps(const CoreSetupSteps&) = delete;
  CoreSetupSteps& operator=(const CoreSetupSteps&) = delete;

  // The steps, bound to this object, which must outlive them.
  SetupSteps steps();

  // The profile's set-up state once setupStateProvider holds it; throws its failure text.
  QCoro::Task<SetupState> readSetupState(std::optional<qint64> profileId);
  // Downloads the current profile's missing file and stores the profile; checks the TUN rights.
  // False when the core is being restarted with new rights.
  QCoro::Task<bool> prepare();
  // Throws when the configuration cannot be built or written; the core's reply otherwise (none
  // without one).
  QCoro::Task<std::optional<QString>> configure(SetupState state, std::function<void()> onSent);
  QCoro::Task<> refresh();

 private:
  Sources sources_;
};

// The current profile's choices and the test URL.
SetupParams makeSetupParams(ProviderContainer& container);
// The builder's inputs for the state under the current settings.
CoreConfigInputs coreConfigInputs(const SetupState& state, ProviderContainer& container,
                                  const QString& userAgent);
// Replaces providersProvider with the core's external providers.
QCoro::Task<> updateProviders(CoreClient& core, ProviderContainer& container);
