#include "script/module_script_engine.h"

#include <QStringList>

#include "script/script_watchdog.h"

namespace {

// Calls main with the configuration parsed from its JSON text and hands back the result as JSON
// text, or the text of what it threw: a thrown value that is not an Error object would otherwise
// look like a result.
const QString kCallMain = QStringLiteral(R"((function (main, configText) {
  try {
    const result = main(JSON.parse(configText));
    return {json: result === undefined || result === null ? null : JSON.stringify(result)};
  } catch (error) {
    return {error: String(error)};
  }
}))");

}  // namespace

ScriptCall ModuleScriptSession::callMain(const QString& script, const QString& configurationJson,
                                         std::chrono::milliseconds timeLimit) {
  if (!engine_ || engineScript_ != script) {
    main_ = QJSValue();
    engine_ = std::make_unique<QJSEngine>();
    engineScript_.clear();
  }
  QJSEngine& engine = *engine_;
  ScriptCall call;
  QJSValue outcome;
  {
    const ScriptWatchdog watchdog(engine, timeLimit);
    // The script runs once per engine and hands back its main, which may be a top-level let or
    // const (those are not visible to later evaluations).
    if (engineScript_ != script) {
      QStringList stackTrace;
      const QJSValue evaluated =
          engine.evaluate(script + QStringLiteral("\n;main"), QString(), 1, &stackTrace);
      if (evaluated.isError() || !stackTrace.isEmpty()) {
        call.failure = evaluated.toString();
      } else {
        main_ = evaluated;
        engineScript_ = script;
      }
    }
    if (!call.failure) {
      outcome = engine.evaluate(kCallMain).call({main_, QJSValue(configurationJson)});
      if (outcome.isError())
        call.failure = outcome.toString();
      else if (outcome.hasProperty(QStringLiteral("error")))
        call.failure = outcome.property(QStringLiteral("error")).toString();
    }
    call.timedOut = watchdog.fired();
  }
  engine.setInterrupted(false);

  if (call.failure) {
    if (engineScript_ != script) {  // the next run starts from a clean engine
      main_ = QJSValue();
      engine_.reset();
    }
    return call;
  }
  const QJSValue json = outcome.property(QStringLiteral("json"));
  if (!json.isNull()) call.resultJson = json.isString() ? json.toString() : QString();
  return call;
}

std::unique_ptr<ScriptSession> ModuleScriptEngine::createSession() {
  return std::make_unique<ModuleScriptSession>();
}

extern "C" Q_DECL_EXPORT ScriptEngine* quorvaneScriptEngine() {
  // Made once, on the first call, and kept while the process lives.
  static ModuleScriptEngine engine;
  return &engine;
}
