#pragma once

#include <optional>

#include "core/make_real_profile_state.h"
#include "profiles/landing_proxy.h"

// What the background half of a build owns: the profile's configuration with the settings to
// write over it, and the chain proxy to apply first. Without a state (no profile) the
// configuration is the empty map.
struct CoreConfigJob {
  std::optional<MakeRealProfileState> state;
  std::optional<LandingProxy> landingProxy;
};
