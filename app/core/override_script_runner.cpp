#include "core/override_script_runner.h"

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

QJSEngine& OverrideScriptRunner::engineFor(const QString& script) {
  if (!engine_ || engineScript_ != script) {
    engine_ = std::make_unique<QJSEngine>();
    engineScript_ = script;
  }
  return *engine_;
}

Json OverrideScriptRunner::runOverrideScript(const QString& script, Json configuration) {
  if (!configuration.contains("proxy-providers") || configuration["proxy-providers"].is_null())
    configuration["proxy-providers"] = Json::object();

  QJSEngine& engine = engineFor(script);
  QJSValue outcome;
  bool timedOut = false;
  {
    const ScriptWatchdog watchdog(engine, timeLimit_);
    QStringList stackTrace;
    const QJSValue evaluated = engine.evaluate(script, QString(), 1, &stackTrace);
    if (evaluated.isError() || !stackTrace.isEmpty()) {
      outcome = engine.newObject();
      outcome.setProperty(QStringLiteral("error"), evaluated.toString());
    } else {
      const QJSValue main = engine.globalObject().property(QStringLiteral("main"));
      if (!main.isCallable()) {
        outcome = engine.newObject();
        outcome.setProperty(QStringLiteral("error"),
                            QStringLiteral("ReferenceError: main is not defined"));
      } else {
        outcome = engine.evaluate(kCallMain).call(
            {main, QJSValue(QString::fromStdString(configuration.dump()))});
      }
    }
    timedOut = watchdog.fired();
  }
  engine.setInterrupted(false);

  if (outcome.isError() || outcome.hasProperty(QStringLiteral("error"))) {
    if (timedOut)
      throw CoreConfigError(
          QStringLiteral("The override script ran longer than %1 s and was stopped")
              .arg(double(timeLimit_.count()) / 1000.0));
    throw CoreConfigError(outcome.isError() ? outcome.toString()
                                            : outcome.property(QStringLiteral("error")).toString());
  }
  const QJSValue json = outcome.property(QStringLiteral("json"));
  if (json.isNull()) return configuration;
  Json returned;
  if (json.isString()) returned = Json::parse(json.toString().toStdString(), nullptr, false);
  if (!returned.is_object())
    throw CoreConfigError(QStringLiteral("The override script's main returned no configuration"));
  return returned;
}
