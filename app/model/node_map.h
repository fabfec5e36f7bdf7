// The markers of the node map: one per distinct located point of the shown groups' proxies.
#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <optional>

#include "base/ordered_map.h"
#include "model/geo_point.h"
#include "model/group.h"
#include "model/mode.h"
#include "model/node_map_marker.h"

struct NodeMarkerPoints {
  // By point key ("35.0_105.0"), in order of first appearance.
  OrderedMap<GeoPoint> points;
  QSet<QString> selectedKeys;

  friend bool operator==(const NodeMarkerPoints&, const NodeMarkerPoints&) = default;
};

// direct: none; rule: groups not hidden and not "GLOBAL"; global: every group. A point is
// selected when the current group's chosen proxy lies there.
// `placed` holds points already looked up by proxy name; a name it lacks is looked up.
NodeMarkerPoints nodeMarkerPoints(Mode mode, const QList<Group>& groups,
                                  const QMap<QString, QString>& selectedMap,
                                  const std::optional<QString>& currentGroupName,
                                  QHash<QString, std::optional<GeoPoint>> placed = {});

// The point of every proxy name of the groups (nullopt where the name names no place).
QHash<QString, std::optional<GeoPoint>> nodePointsByName(const QList<Group>& groups);

// "" without points; else the mode, "|" and the sorted "key:selected" texts joined with ";".
QString nodeMarkersRevision(Mode mode, const NodeMarkerPoints& points);

QList<NodeMapMarker> nodeMarkers(const NodeMarkerPoints& points);
