#pragma once

#include <QJSEngine>
#include <QString>
#include <chrono>
#include <memory>

#include "base/json.h"

// Runs override scripts: a script defines main(config) and returns the new configuration, or
// nothing to keep it. The engine is made, and the script run in it, once per distinct script
// text; later runs only call main again. The configuration reaches main as data, never as part
// of the source. Used on the UI thread only.
class OverrideScriptRunner {
 public:
  static constexpr std::chrono::milliseconds kDefaultTimeLimit{5000};

  explicit OverrideScriptRunner(std::chrono::milliseconds timeLimit = kDefaultTimeLimit);
  ~OverrideScriptRunner();

  // The configuration after the script; a missing "proxy-providers" is added as an empty map
  // first. Throws CoreConfigError with the script's error text, or when it runs past the limit.
  Json runOverrideScript(const QString& script, Json configuration);

 private:
  std::chrono::milliseconds timeLimit_;
  std::unique_ptr<QJSEngine> engine_;
  QJSValue main_;         // the script's main, released before its engine
  QString engineScript_;  // the script the engine has run, empty until it ran without error
};
