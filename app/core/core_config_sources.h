#pragma once

#include <QCoroTask>
#include <functional>

#include "core/override_script_runner.h"
#include "platform/preferences_store.h"
#include "platform/secret_store.h"
#include "base/json.h"

// Where a build reads from: the profile's configuration as the core parsed it (its rule list
// under "rules"), the override script engine, and the stores holding the chain proxy.
struct CoreConfigSources {
  std::function<QCoro::Task<Json>(qint64 profileId)> profileConfig;
  OverrideScriptRunner& scripts;
  const PreferencesStore& preferences;
  SecretStore& secrets;
};
