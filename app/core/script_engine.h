#pragma once

#include <QString>
#include <chrono>
#include <memory>
#include <optional>

// The override scripts' JavaScript engine as the app sees it. The engine lives in a module of its
// own that comes into the process when the first script runs (script_engine_loader.h), so these
// types carry no symbol of the app across: plain data and abstract classes defined here.

// What one call of a script's main gave.
struct ScriptCall {
  // main's result as JSON text; none when it returned nothing (undefined or null).
  std::optional<QString> resultJson;
  // The text of what the script threw, or of why it did not run.
  std::optional<QString> failure;
  // Whether the script was stopped at the time limit.
  bool timedOut = false;
};

// One JavaScript engine. The script runs in it once per distinct text, and later calls only call
// its main again; a script that fails before its main was had leaves a clean engine for the next.
class ScriptSession {
 public:
  virtual ~ScriptSession() = default;

  // Calls the script's main with the object parsed from `configurationJson`; the configuration
  // reaches main as data, never as part of the source.
  virtual ScriptCall callMain(const QString& script, const QString& configurationJson,
                              std::chrono::milliseconds timeLimit) = 0;
};

class ScriptEngine {
 public:
  virtual ~ScriptEngine() = default;

  virtual std::unique_ptr<ScriptSession> createSession() = 0;
};

// The module's one exported function: the engine, made on the first call.
using ScriptEngineEntry = ScriptEngine* (*)();
inline constexpr const char* kScriptEngineEntryName = "quorvaneScriptEngine";
