#pragma once

#include "model/geo_point.h"
#include "base/record.h"

// A marker of the node map; selected when the current group's chosen proxy lies at the point.
struct NodeMapMarker {
  GeoPoint point;
  bool selected = false;

  QUORVANE_RECORD(NodeMapMarker, point, selected)
};
