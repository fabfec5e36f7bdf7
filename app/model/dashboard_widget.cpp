/*
 * Maps each dashboard widget to the platforms that offer it, using three fixed lists.
 */
#include "model/dashboard_widget.h"

namespace {

constexpr std::array allPlatforms{SupportPlatform::Windows, SupportPlatform::MacOS,
                                  SupportPlatform::Linux, SupportPlatform::Android};
constexpr std::array desktopPlatforms{SupportPlatform::Windows, SupportPlatform::MacOS,
                                      SupportPlatform::Linux};
constexpr std::array mobilePlatforms{SupportPlatform::Android};

}  // namespace

// The returned span views arrays with static lifetime, so callers may keep it without copying.
std::span<const SupportPlatform> dashboardWidgetPlatforms(DashboardWidget widget) {
  // There is no default case, so compilers that check enum switches can point out a new widget
  // without a platform list.
  switch (widget) {
    case DashboardWidget::tunButton:
    case DashboardWidget::systemProxyButton:
      return desktopPlatforms;
    case DashboardWidget::vpnButton:
      return mobilePlatforms;
    case DashboardWidget::outboundMode:
    case DashboardWidget::trafficUsage:
    case DashboardWidget::intranetIp:
    case DashboardWidget::campusNetwork:
    case DashboardWidget::landingProxyButton:
      return allPlatforms;
  }
  // A value outside the listed widgets gets an empty span, which means no platform.
  return {};
}
