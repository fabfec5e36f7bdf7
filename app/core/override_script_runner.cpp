#include "core/override_script_runner.h"

#include <optional>

#include "core/core_config_error.h"
#include "core/private/script_watchdog.h"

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

OverrideScriptRunner::OverrideScriptRunner(std::chrono::milliseconds timeLimit)
    : timeLimit_(timeLimit) {}

OverrideScriptRunner::~OverrideScriptRunner() = default;

Json OverrideScriptRunner::runOverrideScript(const QString& script, Json configuration) {
  if (!configuration.contains("proxy-providers") || configuration["proxy-providers"].is_null())
    configuration["proxy-providers"] = Json::object();

  if (!engine_ || engineScript_ != script) {
    main_ = QJSValue();
    engine_ = std::make_unique<QJSEngine>();
    engineScript_.clear();
  }
  QJSEngine& engine = *engine_;
  std::optional<QString> failure;
  QJSValue outcome;
  bool timedOut = false;
  {
    const ScriptWatchdog watchdog(engine, timeLimit_);
    // The script runs once per engine and hands back its main, which may be a top-level let or
    // const (those are not visible to later evaluations).
    if (engineScript_ != script) {
      QStringList stackTrace;
      const QJSValue evaluated =
          engine.evaluate(script + QStringLiteral("\n;main"), QString(), 1, &stackTrace);
      if (evaluated.isError() || !stackTrace.isEmpty()) {
        failure = evaluated.toString();
      } else {
        main_ = evaluated;
        engineScript_ = script;
      }
    }
    if (!failure) {
      outcome = engine.evaluate(kCallMain).call(
          {main_, QJSValue(QString::fromStdString(configuration.dump()))});
      if (outcome.isError())
        failure = outcome.toString();
      else if (outcome.hasProperty(QStringLiteral("error")))
        failure = outcome.property(QStringLiteral("error")).toString();
    }
    timedOut = watchdog.fired();
  }
  engine.setInterrupted(false);

  if (failure) {
    if (engineScript_ != script) {  // the next run starts from a clean engine
      main_ = QJSValue();
      engine_.reset();
    }
    if (timedOut)
      throw CoreConfigError(
          QStringLiteral("The override script ran longer than %1 s and was stopped")
              .arg(double(timeLimit_.count()) / 1000.0));
    throw CoreConfigError(*failure);
  }
  const QJSValue json = outcome.property(QStringLiteral("json"));
  if (json.isNull()) return configuration;
  Json returned;
  if (json.isString()) returned = parseJson(json.toString().toStdString()).value_or(Json());
  if (!returned.is_object())
    throw CoreConfigError(QStringLiteral("The override script's main returned no configuration"));
  return returned;
}
