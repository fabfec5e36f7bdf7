#pragma once

#include <QCoroTask>

#include "core/core_config_inputs.h"
#include "core/core_config_sources.h"
#include "model/clash_config.h"
#include "base/json.h"

// The final core configuration of the profile: its own configuration, the override script (for
// the script type) and the chain proxy applied on the UI thread, then the settings patch written
// over it on a background worker. No profile gives an empty map. Throws CoreConfigError (or the
// profile source's error) when a step fails.
QCoro::Task<Json> buildCoreConfigMap(ClashConfig patch, CoreConfigInputs inputs,
                                     CoreConfigSources sources);
