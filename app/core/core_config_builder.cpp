/*
 * Builds the core's configuration in two halves. The first is a coroutine that gathers the
 * profile's JSON, the script text and the landing proxy into a CoreConfigJob; the second consists
 * of plain functions that turn the job into the final map without touching the sources. The job is
 * passed by value and moved along, so its large JSON is handed over instead of copied.
 * buildCoreConfigMap joins both halves, running the second on a pool thread.
 */
#include "core/core_config_builder.h"

#include <QCoroFuture>
#include <QtConcurrent>

#include "core/core_config_paths.h"
#include "core/landing_proxy_injection.h"
#include "core/make_real_profile.h"
#include "model/update_params.h"

namespace {

QFuture<Json> buildInBackground(CoreConfigJob job) {
  // Captured, not passed: QtConcurrent hands arguments over as lvalues, so the job would be
  // copied once more.
  return QtConcurrent::run(
      [job = std::move(job)]() mutable { return buildCoreConfig(std::move(job)); });
}

}  // namespace

QCoro::Task<CoreConfigJob> prepareCoreConfig(ClashConfig patch, CoreConfigInputs inputs,
                                             CoreConfigSources sources) {
  CoreConfigJob job;
  if (!inputs.profileId) co_return job;
  const qint64 profileId = *inputs.profileId;

  Json rawConfig = co_await sources.profileConfig(profileId);
  // Stays empty when the script type has no id or its file is missing; the profile then goes on
  // unscripted.
  std::optional<QString> scriptText;
  QList<Rule> addedRules;
  if (inputs.overwriteType == OverwriteType::script) {
    if (inputs.scriptId) scriptText = co_await readScriptText(*inputs.scriptId);
  } else {
    addedRules = inputs.addedRules;
  }

  ClashConfig realPatch = patch;
  realPatch.tun = getRealTun(patch.tun, inputs.routeMode);

  // The script runs before the landing proxy and the settings are applied, so it sees neither.
  if (scriptText && !scriptText->isEmpty())
    rawConfig = sources.scripts.runOverrideScript(*scriptText, std::move(rawConfig));
  job.landingProxy = co_await readLandingProxy(sources.preferences, sources.secrets);
  job.state =
      MakeRealProfileState{profilesPath(),        profileId,          std::move(rawConfig),
                           std::move(realPatch),  inputs.overrideDns, inputs.appendSystemDns,
                           std::move(addedRules), inputs.userAgent};
  co_return job;
}

Json buildCoreConfig(CoreConfigJob job) {
  if (!job.state) return Json::object();
  if (job.landingProxy) injectLandingProxy(job.state->rawConfig, *job.landingProxy);
  return makeRealProfileConfig(std::move(*job.state));
}

CoreConfigDocument buildCoreConfigDocument(CoreConfigJob job) {
  if (!job.state) return {Json::object(), std::nullopt};
  std::optional<LandingChain> chain;
  // The chain's group indexes are used on the finished map when the file is written, so the order
  // of proxy-groups must survive makeRealProfileConfig.
  if (job.landingProxy) chain = injectLandingChain(job.state->rawConfig, *job.landingProxy);
  return {makeRealProfileConfig(std::move(*job.state)), std::move(chain)};
}

QCoro::Task<Json> buildCoreConfigMap(ClashConfig patch, CoreConfigInputs inputs,
                                     CoreConfigSources sources) {
  auto prepare = prepareCoreConfig(std::move(patch), std::move(inputs), std::move(sources));
  CoreConfigJob job = co_await std::move(prepare);
  QFuture<Json> built = buildInBackground(std::move(job));
  // An exception from the worker is rethrown here.
  Json configuration = co_await built;
  co_return configuration;
}
