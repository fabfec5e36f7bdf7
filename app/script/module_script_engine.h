#pragma once

#include <QJSEngine>
#include <QJSValue>
#include <memory>

#include "core/script_engine.h"

// An engine per session, made again when the script text changes.
class ModuleScriptSession final : public ScriptSession {
 public:
  ScriptCall callMain(const QString& script, const QString& configurationJson,
                      std::chrono::milliseconds timeLimit) override;

 private:
  std::unique_ptr<QJSEngine> engine_;
  QJSValue main_;         // the script's main, released before its engine
  QString engineScript_;  // the script the engine has run, empty until it ran without error
};

class ModuleScriptEngine final : public ScriptEngine {
 public:
  std::unique_ptr<ScriptSession> createSession() override;
};
