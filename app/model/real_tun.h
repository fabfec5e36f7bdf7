#pragma once

#include "model/route_mode.h"
#include "model/tun.h"

// The TUN settings sent to the core: the core routes everything itself, so auto-route is on and
// no route address is given. The route mode does not change the result.
Tun getRealTun(const Tun& tun, RouteMode routeMode);
