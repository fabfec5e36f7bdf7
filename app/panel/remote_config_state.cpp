/*
 * Mirrors the resolver's configuration into a provider, through one step run at once and on each
 * change signal.
 */
#include "panel/remote_config_state.h"

#include "model/layout_providers.h"
#include "panel/api_host_resolver.h"
#include "state/provider_container.h"

void followRemoteConfigInState(ApiHostResolver& resolver, ProviderContainer& container) {
  const auto publish = [&resolver, &container] {
    const std::optional<RemoteConfig>& config = resolver.currentRemoteConfig();
    container.notifier(remoteConfigProvider)
        .setState(config ? std::optional<Json>(Json(*config)) : std::nullopt);
  };
  // The lambda holds the container by reference, so the container must outlive the resolver.
  QObject::connect(&resolver, &ApiHostResolver::remoteConfigChanged, &resolver, publish);
  publish();
}
