// Places a proxy on the map from the country codes, country names, city names or flag emoji in
// its name.
#pragma once

#include <QString>
#include <optional>

#include "model/geo_point.h"

// Cities first (longest name first), then the whole name as a country name or code, then a
// two-letter code standing apart, then a country name anywhere in the name, then a flag emoji.
std::optional<GeoPoint> lookupNodeCoordinates(const QString& proxyName);
