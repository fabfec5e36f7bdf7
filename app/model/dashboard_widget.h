#pragma once

#include <span>

#include "model/support_platform.h"
#include "base/enum_table.h"

QUORVANE_ENUM(DashboardWidget, outboundMode, trafficUsage, tunButton, vpnButton, systemProxyButton,
              intranetIp, campusNetwork, landingProxyButton)

// The platforms on which the dashboard offers the tile.
std::span<const SupportPlatform> dashboardWidgetPlatforms(DashboardWidget widget);
