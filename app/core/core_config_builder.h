#pragma once

#include <QCoroTask>
#include <QFuture>

#include "base/json.h"
#include "core/core_config_inputs.h"
#include "core/core_config_job.h"
#include "core/core_config_sources.h"
#include "core/landing_chain.h"
#include "model/clash_config.h"

// The half of a build that runs on the UI thread: the profile's configuration, the override
// script (for the script type) and the chain proxy's settings. No profile gives a job without a
// state, without asking anything. Throws CoreConfigError (or the profile source's error).
QCoro::Task<CoreConfigJob> prepareCoreConfig(ClashConfig patch, CoreConfigInputs inputs,
                                             CoreConfigSources sources);

// The other half, for a worker: the chain proxy, then the settings written over the profile.
Json buildCoreConfig(CoreConfigJob job);

// The same as the set-up writes it: the map without the chain proxy's hops and chained lists,
// which the chain makes as they are written, so that they never take a map of their own.
struct CoreConfigDocument {
  Json map;
  std::optional<LandingChain> chain;
};
CoreConfigDocument buildCoreConfigDocument(CoreConfigJob job);

// The final core configuration of the profile: both halves, the second on a one-shot worker.
QCoro::Task<Json> buildCoreConfigMap(ClashConfig patch, CoreConfigInputs inputs,
                                     CoreConfigSources sources);
