#pragma once

#include <QString>

#include "base/record.h"

// The arguments of updateGeoData: which geodata file to fetch again.
struct UpdateGeoDataParams {
  QString geoType;
  QString geoName;

  QUORVANE_RECORD(UpdateGeoDataParams, (geoType, "geo-type"), (geoName, "geo-name"))
  QUORVANE_RECORD_JSON(UpdateGeoDataParams)
};
