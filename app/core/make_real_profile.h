#pragma once

#include <QFuture>

#include "core/make_real_profile_state.h"
#include "base/json.h"

// Writes the app's settings over the profile's configuration: controller, ports and modes, TUN,
// sniffer ports as texts, provider cache paths, geodata, user agent, hosts, DNS and the rules
// (added rules first, their MATCH targets resolved), "rules" last. Keys it does not write keep
// their place and value. Throws CoreConfigError when a section it writes has the wrong kind or an
// added rule cannot be read.
Json makeRealProfileConfig(MakeRealProfileState state);

// The same on a one-shot background worker that owns the state.
QFuture<Json> makeRealProfile(MakeRealProfileState state);
