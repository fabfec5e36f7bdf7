/*
 * Passes a configuration through a script's main as JSON text and parses what comes back, turning
 * failures into CoreConfigError. One session, made on the first run, serves the later runs too.
 */
#include "core/override_script_runner.h"

#include "core/core_config_error.h"
#include "core/script_engine_loader.h"

OverrideScriptRunner::OverrideScriptRunner(std::chrono::milliseconds timeLimit)
    : OverrideScriptRunner(ScriptEngineLoader::instance(), timeLimit) {}

OverrideScriptRunner::OverrideScriptRunner(ScriptEngineLoader& loader,
                                           std::chrono::milliseconds timeLimit)
    : loader_(loader), timeLimit_(timeLimit) {}

// Defined here, where ScriptSession is complete, because unique_ptr needs the full type to delete
// it.
OverrideScriptRunner::~OverrideScriptRunner() = default;

Json OverrideScriptRunner::runOverrideScript(const QString& script, Json configuration) {
  if (!configuration.contains("proxy-providers") || configuration["proxy-providers"].is_null())
    configuration["proxy-providers"] = Json::object();

  if (!session_) {
    ScriptEngine* engine = loader_.engine();
    // session_ stays null after a failed load, so the next run asks the loader again.
    if (!engine) throw CoreConfigError(ScriptEngineLoader::failure());
    session_ = engine->createSession();
  }
  const ScriptCall call =
      session_->callMain(script, QString::fromStdString(configuration.dump()), timeLimit_);
  if (call.failure) {
    if (call.timedOut)
      throw CoreConfigError(
          QStringLiteral("The override script ran longer than %1 s and was stopped")
              .arg(double(timeLimit_.count()) / 1000.0));
    throw CoreConfigError(*call.failure);
  }
  if (!call.resultJson) return configuration;
  // Text that does not parse becomes a null Json and fails the object test, as an array or a
  // number does.
  const Json returned = parseJson(call.resultJson->toStdString()).value_or(Json());
  if (!returned.is_object())
    throw CoreConfigError(QStringLiteral("The override script's main returned no configuration"));
  return returned;
}
