#pragma once

#include "model/geo_point.h"

// The node map as the dashboard shows it.
struct NodeMapOptions {
  GeoPoint centre{30, 100};
  double zoom = 3;
  double minZoom = 1;
  double maxZoom = 6;
  double opacity = 0.92;
};
