/*
 * Derives the core's TUN settings on a copy, leaving the caller's unchanged.
 */
#include "model/update_params.h"

Tun getRealTun(const Tun& tun, RouteMode) {
  Tun real = tun;
  real.autoRoute = true;
  real.routeAddress.clear();
  return real;
}
