/*
 * Holds the VPN options and their defaults for JSON storage or transfer; of the plain switches,
 * dnsHijacking alone starts off.
 */
#pragma once

#include "model/access_control_props.h"
#include "base/record.h"

// The options of the VPN switch.
struct VpnProps {
  bool enable = true;
  bool systemProxy = true;
  bool ipv6 = true;
  bool allowBypass = true;
  bool dnsHijacking = false;
  AccessControlProps accessControlProps;

  QUORVANE_RECORD(VpnProps, enable, systemProxy, ipv6, allowBypass, dnsHijacking,
                  accessControlProps)
  QUORVANE_RECORD_JSON(VpnProps)
};
