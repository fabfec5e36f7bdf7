// The circles that draw the node markers: a halo and a dot per marker and a ring round a
// selected one; when some marker is selected the others fade to 65 %.
#pragma once

#include <QColor>
#include <QList>

#include "model/node_map_marker.h"

struct NodeMapCircle {
  GeoPoint point;
  double radius = 0;
  QColor fill;
  QColor border;
  double borderWidth = 0;
};

namespace nodemap {

QList<NodeMapCircle> markerCircles(const QList<NodeMapMarker>& markers);

}  // namespace nodemap
