// When the map's camera follows the selected node: on a new point, or on the same point once
// the user has zoomed out below 4.
#pragma once

#include <optional>

#include "model/geo_point.h"

class NodeMapFocus {
 public:
  static constexpr double focusZoom = 5.8;

  explicit NodeMapFocus(std::optional<GeoPoint> lastFocused) : last_(lastFocused) {}

  // The point to move the camera to at focusZoom, or none to leave it.
  std::optional<GeoPoint> step(const std::optional<GeoPoint>& point, double zoom);

 private:
  std::optional<GeoPoint> last_;
};
