#include "core/core_config_builder.h"

#include <QCoroFuture>

#include "core/core_config_paths.h"
#include "core/landing_proxy_injection.h"
#include "core/make_real_profile.h"
#include "model/update_params.h"

QCoro::Task<Json> buildCoreConfigMap(ClashConfig patch, CoreConfigInputs inputs,
                                     CoreConfigSources sources) {
  if (!inputs.profileId) co_return Json::object();
  const qint64 profileId = *inputs.profileId;

  Json rawConfig = co_await sources.profileConfig(profileId);
  std::optional<QString> scriptText;
  QList<Rule> addedRules;
  if (inputs.overwriteType == OverwriteType::script) {
    if (inputs.scriptId) scriptText = co_await readScriptText(*inputs.scriptId);
  } else {
    addedRules = inputs.addedRules;
  }

  ClashConfig realPatch = patch;
  realPatch.tun = getRealTun(patch.tun, inputs.routeMode);

  if (scriptText && !scriptText->isEmpty())
    rawConfig = sources.scripts.runOverrideScript(*scriptText, std::move(rawConfig));
  rawConfig =
      co_await injectLandingProxy(std::move(rawConfig), sources.preferences, sources.secrets);

  MakeRealProfileState state{profilesPath(),        profileId,          std::move(rawConfig),
                             std::move(realPatch),  inputs.overrideDns, inputs.appendSystemDns,
                             std::move(addedRules), inputs.userAgent};
  co_return co_await makeRealProfile(std::move(state));
}
