#pragma once

#include "base/record.h"

// A point on the map in degrees. JSON: {"coordinates": [longitude, latitude]}.
struct GeoPoint {
  double latitude = 0.0;
  double longitude = 0.0;

  QUORVANE_RECORD(GeoPoint, latitude, longitude)

  friend void to_json(Json& j, const GeoPoint& point);
  friend void from_json(const Json& j, GeoPoint& point);
};
