// Web-mercator (EPSG:3857) pixels of the world at a zoom: the world is 256 * 2^zoom pixels wide
// and high, (0, 0) at longitude -180 and the northern edge.
#pragma once

#include <QPointF>

#include "model/geo_point.h"

namespace nodemap {

inline constexpr int tileSize = 256;
inline constexpr double maxLatitude = 85.0511287798066;

double worldSize(double zoom);
QPointF worldPixel(const GeoPoint& point, double zoom);
GeoPoint pointAtWorldPixel(const QPointF& pixel, double zoom);

}  // namespace nodemap
