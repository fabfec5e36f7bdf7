/*
 * Checks how node names become coordinates, how groups become map markers and when the marker
 * provider reports. lookupNodeCoordinates places a single name. nodeMarkerPoints gathers the
 * points of the groups that count in a mode and marks the current choice; nodeMarkers turns them
 * into a list and nodeMarkersRevision into a string. The provider test shows the effect: a group
 * change that leaves the points alone is not reported.
 */
#include <gtest/gtest.h>

#include "group_fixtures.h"
#include "model/node_coordinates.h"
#include "model/node_map.h"
#include "model/proxy_providers.h"
#include "model/runtime_providers.h"
#include "model/settings_providers.h"
#include "qt_printers.h"

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

TEST(NodeCoordinates, PlacesProxiesByCityNameAndCode) {
  // The rows fix the order of the rules as well as their results. The name with 东京 must give
  // 35.68, 139.69 and not 36.0, 138.0, the point that the code jp gives. An empty point means that
  // the name cannot be placed.
  const struct {
    const char* name;
    std::optional<GeoPoint> point;
  } cases[] = {
      {"US-01", GeoPoint{38.0, -97.0}},
      {"01|us", GeoPoint{38.0, -97.0}},
      {"PLUS-1", std::nullopt},                  // US follows L
      {"德国 02", GeoPoint{51.0, 10.0}},         // through the aliases
      {"日本东京 03", GeoPoint{35.68, 139.69}},  // the city before any country rule
      {"us", GeoPoint{38.0, -97.0}},             // the whole name as a code, any case
      {"  新加坡 ", GeoPoint{1.3667, 103.8}},    // the whole name, trimmed
      {"Moldavia", GeoPoint{47.0, 29.0}},
      {"Fast newyork 2", GeoPoint{40.71, -74.0}},  // ASCII city names ignore case
      {"台湾台北 1", GeoPoint{25.03, 121.57}},
      {"Spain Madrid", GeoPoint{40.0, -4.0}},
      {"   ", std::nullopt},
      {"Premium", std::nullopt},
      {"\U0001F1EF\U0001F1F5 Premium",
       GeoPoint{36.0, 138.0}},                                // a flag when nothing else places it
      {"\U0001F1EF\U0001F1F5 US 01", GeoPoint{38.0, -97.0}},  // the code before the flag
      {"\U0001F1FD\U0001F1FD\U0001F1E9\U0001F1EA",
       GeoPoint{51.0, 10.0}},          // an unknown flag skipped
      {"\U0001F1E9 x", std::nullopt},  // half a flag
      // Case mapping beyond ASCII: a ligature upper-cases to a code, a name with an accent
      // still finds its city and its code.
      {"\uFB01", GeoPoint{64.0, 26.0}},
      {"TOKYO \u00E9", GeoPoint{35.68, 139.69}},
      {"x-jp-\u00DF", GeoPoint{36.0, 138.0}},
      {"relay-jp", GeoPoint{36.0, 138.0}},
  };
  for (const auto& c : cases) EXPECT_EQ(lookupNodeCoordinates(s(c.name)), c.point) << c.name;
}

TEST(NodeMap, OneMarkerPerPointSelectedByTheCurrentGroupsChoice) {
  // US-01 and US-02 share one point. Rule mode therefore yields three markers, for US, HK and JP,
  // because the hidden group and GLOBAL are left out.
  const QList<Group> groups = {
      group("Proxy", GroupType::Selector, {member("US-01"), member("US-02"), member("HK-01")}),
      group("Auto", GroupType::URLTest, {member("JP-01")}, s("JP-01")),
      group("Hidden", GroupType::Selector, {member("DE-01")}, {}, {}, true),
      group("GLOBAL", GroupType::Selector, {member("GB-01")}),
  };
  // The choice in Proxy is US-02, so the shared US point is the selected one. JP-01 is the choice
  // of Auto, which is not the current group, and stays unselected.
  const QMap<QString, QString> selected = {{s("Proxy"), s("US-02")}};
  const NodeMarkerPoints rule = nodeMarkerPoints(Mode::rule, groups, selected, s("Proxy"));
  // The revision lists the points in ascending order, with US last, while the marker list below
  // starts with US.
  EXPECT_EQ(nodeMarkersRevision(Mode::rule, rule),
            s("rule|22.25_114.1667:false;36.0_138.0:false;38.0_-97.0:true"));
  const QList<NodeMapMarker> markers = nodeMarkers(rule);
  ASSERT_EQ(markers.size(), 3);
  EXPECT_EQ(markers[0], (NodeMapMarker{GeoPoint{38.0, -97.0}, true}));

  // Global mode also takes in the hidden group and GLOBAL, which adds DE and GB: five points.
  EXPECT_EQ(nodeMarkers(nodeMarkerPoints(Mode::global, groups, selected, s("Proxy"))).size(), 5);
  EXPECT_TRUE(nodeMarkers(nodeMarkerPoints(Mode::direct, groups, selected, s("Proxy"))).isEmpty());
  const QList<Group> unplaced = {group("G", GroupType::Selector, {member("Premium")})};
  // Without a placed proxy the revision is wholly empty and lacks even the mode prefix.
  EXPECT_EQ(nodeMarkersRevision(Mode::rule, nodeMarkerPoints(Mode::rule, unplaced, {}, s("G"))),
            QString());
}

TEST(NodeMap, GeoPointJsonHoldsLongitudeFirst) {
  const Json json = GeoPoint{35.0, 105.0};
  EXPECT_EQ(json.dump(), R"({"coordinates":[105.0,35.0]})");
  // Reading has to swap the two numbers back, or the point would come out as 105, 35.
  EXPECT_EQ(json.get<GeoPoint>(), (GeoPoint{35.0, 105.0}));
}

TEST(NodeMap, MarkersRecomputeOnlyWhenTheRevisionChanges) {
  ProviderContainer container;
  container.notifier(groupsProvider)
      .setState({group("Proxy", GroupType::Selector, {member("US-01"), member("Premium")})});
  QList<QList<NodeMapMarker>> heard;
  Subscription sub = container.listen(mapNodeMarkersProvider,
                                      [&](const auto&, const auto& next) { heard.append(next); });
  EXPECT_EQ(container.read(mapNodeMarkersProvider).size(), 1);
  // One name without a place is exchanged for another, so the points stay the same and the
  // listener hears nothing.
  container.notifier(groupsProvider)
      .setState({group("Proxy", GroupType::Selector, {member("US-01"), member("Other")})});
  EXPECT_TRUE(heard.isEmpty());
  // HK-01 does have a place: the points change and one report with two markers follows.
  container.notifier(groupsProvider)
      .setState({group("Proxy", GroupType::Selector, {member("US-01"), member("HK-01")})});
  ASSERT_EQ(heard.size(), 1);
  EXPECT_EQ(heard[0].size(), 2);
}

}  // namespace
