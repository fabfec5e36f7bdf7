/*
 * Binds the latency tester's inputs to the running app through lambdas that read the container and
 * the controller only when called, so a test sees the groups and selections of that moment; they
 * hold references, so core, container and controller must outlive the result.
 */
#include "core/app_latency_inputs.h"

#include "core/app_controller.h"
#include "core/core_client.h"
#include "model/proxy_providers.h"
#include "model/proxy_selection.h"
#include "model/runtime_providers.h"
#include "model/settings_providers.h"
#include "state/provider_container.h"

LatencyInputs appLatencyInputs(ProviderContainer& container, CoreClient& core,
                               AppController& controller) {
  // Filled by position, so the order must follow the members of LatencyInputs; the last two both
  // yield a QList<Group> and would still compile if swapped.
  return LatencyInputs{
      [&core](QString proxyName, QString testUrl) {
        return core.asyncTestDelay(std::move(proxyName), std::move(testUrl));
      },
      [&container](const QString& name) {
        // The index is built once per read of the groups, not once per proxy of a list test.
        return resolveSelectedProxy(name, container.read(groupsByNameProvider),
                                    container.read(selectedMapProvider));
      },
      [&controller](const std::optional<QString>& url) { return controller.readRealTestUrl(url); },
      [&container](const Delay& delay) {
        container.notifier(delayDataSourceProvider).updateDelay(delay);
      },
      [&controller] { controller.bumpSortNum(); },
      [&container] { return container.read(patchClashConfigProvider).mode; },
      [&controller] { return controller.readCurrentGroups(); },
      [&controller] { return controller.readGroups(); }};
}
