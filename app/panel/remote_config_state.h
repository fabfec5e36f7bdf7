#pragma once

class ApiHostResolver;
class ProviderContainer;

// Keeps `remoteConfigProvider` equal to the resolver's current remote configuration (its JSON
// form; none without one), now and on each change, for as long as the resolver lives.
void followRemoteConfigInState(ApiHostResolver& resolver, ProviderContainer& container);
