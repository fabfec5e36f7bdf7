#pragma once

#include <QString>
#include <chrono>
#include <memory>

#include "base/json.h"

class ScriptEngineLoader;
class ScriptSession;

// Runs override scripts: a script defines main(config) and returns the new configuration, or
// nothing to keep it. The engine is made, and the script run in it, once per distinct script
// text; later runs only call main again. The configuration reaches main as data, never as part
// of the source. The engine comes into the process with the first run. Used on the UI thread
// only.
class OverrideScriptRunner {
 public:
  static constexpr std::chrono::milliseconds kDefaultTimeLimit{5000};

  explicit OverrideScriptRunner(std::chrono::milliseconds timeLimit = kDefaultTimeLimit);
  // With the engine of the given loader.
  OverrideScriptRunner(ScriptEngineLoader& loader, std::chrono::milliseconds timeLimit);
  ~OverrideScriptRunner();

  // The configuration after the script; a missing "proxy-providers" is added as an empty map
  // first. Throws CoreConfigError with the script's error text, when it runs past the limit, or
  // when the engine cannot be loaded.
  Json runOverrideScript(const QString& script, Json configuration);

 private:
  ScriptEngineLoader& loader_;
  std::chrono::milliseconds timeLimit_;
  std::unique_ptr<ScriptSession> session_;
};
