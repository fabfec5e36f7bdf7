/*
 * Drives a connected dashboard page and checks that the map behind it covers the whole page,
 * follows the selected node and looks different under a dark theme. Selections go in through the
 * controller and come out as a camera position and as a marker list read from its provider, so the
 * camera is polled with waitUntil. The camera leaves its default centre once a current group is
 * named, which is why that centre is checked before the call.
 */
#include <gtest/gtest.h>

#include "controls/theme.h"
#include "dashboard_widget_fixture.h"
#include "model/color_scheme_generator.h"
#include "model/proxy_providers.h"
#include "pages/proxy/node_map_card.h"
#include "pages/proxy/node_map_view.h"

namespace {

using namespace std::chrono_literals;

// The dashboard's background map marks the stand-in profile's nodes and follows the selected one;
// with QUORVANE_SCREENSHOT_DIR set the light and dark pictures are kept there
// (docs/dashboard-map-light.png, docs/dashboard-map-dark.png).
TEST_F(DashboardWidgetTest, BackgroundMapFollowsTheSelectedNodeInBothThemes) {
  const auto theme = [](Brightness brightness) {
    applyApplicationTheme(generateColorScheme(0xFF6750A4, brightness, SchemeVariant::tonalSpot));
  };
  theme(Brightness::light);
  connect();
  addProfile(7304);
  await(controller.applyProfile(ApplyRequest{true, true, {}}));
  window.resize(900, 960);
  route->setGeometry(window.rect());
  DashboardPage& dashboard = showPage();
  ASSERT_TRUE(waitUntil([&] {
    return findGroupByName(container.read(groupsProvider), QStringLiteral("Proxy")) != nullptr;
  }));
  QList<Group> groups = container.read(groupsProvider);
  for (Group& group : groups) group.hidden = false;
  // The list read above is a copy, so clearing the hidden flags takes effect only when it is put
  // back here.
  container.notifier(groupsProvider).setState(groups);
  controller.selectProxyInCurrentProfile(QStringLiteral("Proxy"), QStringLiteral("Tokyo 1"));
  spinFor(100ms);

  auto* map = dashboard.findChild<NodeMapCard*>();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->geometry(), dashboard.rect());
  const GeoPoint tokyo{35.68, 139.69};
  EXPECT_EQ(map->view().camera().centre(), (GeoPoint{30, 100}));  // no current group yet
  controller.setCurrentGroupName(QStringLiteral("Proxy"));
  ASSERT_TRUE(waitUntil([&] { return map->view().camera().centre() == tokyo; }));
  EXPECT_DOUBLE_EQ(map->view().camera().zoom(), 5.8);
  const QList<NodeMapMarker> markers = container.read(mapNodeMarkersProvider);
  EXPECT_EQ(markers, (QList<NodeMapMarker>{{tokyo, true}, {{34.69, 135.5}, false}}));

  controller.selectProxyInCurrentProfile(QStringLiteral("Proxy"), QStringLiteral("Osaka 2"));
  EXPECT_TRUE(waitUntil([&] { return map->view().camera().centre() == GeoPoint{34.69, 135.5}; }));
  controller.selectProxyInCurrentProfile(QStringLiteral("Proxy"), QStringLiteral("Tokyo 1"));
  ASSERT_TRUE(waitUntil([&] { return map->view().camera().centre() == tokyo; }));
  // Both pictures are taken with the camera back on Tokyo, so that the theme is what differs
  // between them.
  spinFor(100ms);
  const QImage light = window.grab().toImage();
  theme(Brightness::dark);
  spinFor(100ms);
  const QImage dark = window.grab().toImage();
  theme(Brightness::light);
  EXPECT_NE(light, dark);
  const QString directory = qEnvironmentVariable("QUORVANE_SCREENSHOT_DIR");
  // An unset variable reads as an empty string, so a plain run writes no files.
  if (!directory.isEmpty()) {
    light.save(directory + QStringLiteral("/dashboard-map-light.png"));
    dark.save(directory + QStringLiteral("/dashboard-map-dark.png"));
  }
}

}  // namespace
