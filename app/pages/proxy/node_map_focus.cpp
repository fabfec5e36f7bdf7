/*
 * Suppresses repeated camera moves by remembering the last point across empty ones.
 */
#include "pages/proxy/node_map_focus.h"

std::optional<GeoPoint> NodeMapFocus::step(const std::optional<GeoPoint>& point, double zoom) {
  if (!point) return std::nullopt;
  if (last_ == point && zoom >= 4) return std::nullopt;
  last_ = point;
  return point;
}
