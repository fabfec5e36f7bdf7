/*
 * Turns the proxies of the groups shown in a mode into map points, and those into a marker list
 * and a text that identifies them. nodeMarkerPoints does the locating and selecting; nodeMarkers
 * and nodeMarkersRevision both read its result. nodePointsByName does the name lookups alone, in
 * the form nodeMarkerPoints accepts as placed.
 */
#include "model/node_map.h"

#include <QHash>
#include <algorithm>

#include "model/node_coordinates.h"
#include "model/proxy_selection.h"

namespace {

QString pointKey(const GeoPoint& point) {
  QString key;
  qv::appendReal(key, point.latitude);
  key += u'_';
  qv::appendReal(key, point.longitude);
  return key;
}

bool groupOnMap(Mode mode, const Group& group) {
  switch (mode) {
    case Mode::direct:
      return false;
    case Mode::rule:
      return group.hidden == false && group.name != QLatin1String("GLOBAL");
    case Mode::global:
      return true;
  }
  return false;
}

}  // namespace

NodeMarkerPoints nodeMarkerPoints(Mode mode, const QList<Group>& groups,
                                  const QMap<QString, QString>& selectedMap,
                                  const std::optional<QString>& currentGroupName,
                                  QHash<QString, std::optional<GeoPoint>> placed) {
  NodeMarkerPoints out;
  // A proxy listed by many groups is placed once, and each point's key is written once: the
  // thousands of proxies of a large subscription share a few dozen points.
  QHash<GeoPoint, QString> keys;
  for (const Group& group : groups) {
    if (!groupOnMap(mode, group)) continue;
    const QString chosen = groupSelectedProxy(group, selectedMap.value(group.name));
    // Without a current group this is false for every group, so no point is selected.
    const bool current = currentGroupName == group.name;
    for (const Proxy& proxy : group.all) {
      auto known = placed.constFind(proxy.name);
      // A name without a place is stored as well, as nullopt, so it is not looked up again. placed
      // is a by-value parameter, so the caller's hash stays as it was.
      if (known == placed.cend())
        known = placed.insert(proxy.name, lookupNodeCoordinates(proxy.name));
      // The reference points into placed and holds until the next insertion, which comes no
      // earlier than the next proxy.
      const std::optional<GeoPoint>& point = *known;
      if (!point) continue;
      auto key = keys.constFind(*point);
      if (key == keys.cend()) {
        key = keys.insert(*point, pointKey(*point));
        // Should two unequal points print the same key, the first one met stays.
        if (!out.points.contains(*key)) out.points.insert(*key, *point);
      }
      // A proxy may be listed by several groups, but only its listing in the current group can
      // select the point.
      if (current && proxy.name == chosen) out.selectedKeys.insert(*key);
    }
  }
  return out;
}

QHash<QString, std::optional<GeoPoint>> nodePointsByName(const QList<Group>& groups) {
  QHash<QString, std::optional<GeoPoint>> placed;
  for (const Group& group : groups)
    for (const Proxy& proxy : group.all)
      if (!placed.contains(proxy.name))
        placed.insert(proxy.name, lookupNodeCoordinates(proxy.name));
  return placed;
}

QString nodeMarkersRevision(Mode mode, const NodeMarkerPoints& points) {
  if (points.points.isEmpty()) return QString();
  QStringList entries;
  for (const auto& [key, point] : points.points)
    entries.append(
        key + u':' +
        (points.selectedKeys.contains(key) ? QLatin1String("true") : QLatin1String("false")));
  // Sorting frees the text from the order of first appearance: the same points met in another
  // group order give the same revision.
  std::sort(entries.begin(), entries.end());
  return enumToWire(mode) + u'|' + entries.join(u';');
}

QList<NodeMapMarker> nodeMarkers(const NodeMarkerPoints& points) {
  QList<NodeMapMarker> markers;
  markers.reserve(points.points.size());
  for (const auto& [key, point] : points.points)
    markers.append(NodeMapMarker{point, points.selectedKeys.contains(key)});
  return markers;
}
