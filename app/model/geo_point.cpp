/*
 * Converts a point to and from JSON, where longitude comes first although the struct starts with
 * latitude.
 */
#include "model/geo_point.h"

void to_json(Json& j, const GeoPoint& point) {
  j = Json::object();
  j["coordinates"] = Json::array({point.longitude, point.latitude});
}

void from_json(const Json& j, GeoPoint& point) {
  if (!j.is_object()) qv::throwWrongKind(j, "an object");
  const auto it = j.find("coordinates");
  if (it == j.end() || !it->is_array() || it->size() != 2)
    qv::throwWrongKind(it == j.end() ? j : *it, "[longitude, latitude]");
  // [13.4, 52.5] gives latitude 52.5 and longitude 13.4.
  point = GeoPoint{qv::jsonRead<double>((*it)[1]), qv::jsonRead<double>((*it)[0])};
}
