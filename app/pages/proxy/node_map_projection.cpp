/*
 * Converts between points and mercator pixels; within the latitude limit the two functions undo
 * each other at the same zoom.
 */
#include "pages/proxy/node_map_projection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nodemap {

double worldSize(double zoom) { return tileSize * std::exp2(zoom); }

QPointF worldPixel(const GeoPoint& point, double zoom) {
  const double size = worldSize(zoom);
  // Without the clamp y would run off towards infinity near the poles.
  const double latitude = std::clamp(point.latitude, -maxLatitude, maxLatitude);
  const double phi = latitude * std::numbers::pi / 180.0;
  const double x = (point.longitude + 180.0) / 360.0;
  // At the equator the logarithm is 0 and y is 0.5, pixel 1024 at zoom 3.
  const double y =
      0.5 - std::log(std::tan(std::numbers::pi / 4 + phi / 2)) / (2 * std::numbers::pi);
  return {x * size, y * size};
}

GeoPoint pointAtWorldPixel(const QPointF& pixel, double zoom) {
  const double size = worldSize(zoom);
  const double longitude = pixel.x() / size * 360.0 - 180.0;
  const double n = std::numbers::pi * (1 - 2 * pixel.y() / size);
  const double latitude = std::atan(std::sinh(n)) * 180.0 / std::numbers::pi;
  return {latitude, longitude};
}

}  // namespace nodemap
