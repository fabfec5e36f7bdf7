#pragma once

#include <optional>

#include "core/active_landing_proxy.h"
#include "core/make_real_profile_state.h"

// What the background half of a build owns: the profile's configuration with the settings to
// write over it, and the chain proxy to apply first. Without a state (no profile) the
// configuration is the empty map.
struct CoreConfigJob {
  std::optional<MakeRealProfileState> state;
  std::optional<ActiveLandingProxy> landingProxy;
};
