#pragma once

#include <QString>

#include "base/on_demand_module.h"
#include "core/script_engine.h"

// Brings the JavaScript engine of the override scripts into the process when the first script
// runs, and keeps it there: a process that runs no script holds neither the module nor Qt's
// script engine.
class ScriptEngineLoader {
 public:
  // The build's module.
  static ScriptEngineLoader& instance();

  explicit ScriptEngineLoader(QString modulePath);

  // The engine, or nothing when it cannot be had; the first call loads it.
  ScriptEngine* engine();
  // The ready-to-show text of why there is no engine.
  static QString failure();

 private:
  OnDemandModule module_;
  ScriptEngine* engine_ = nullptr;
};
