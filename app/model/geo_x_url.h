/*
 * Groups the geodata download addresses, each defaulting to a file name under the build's base
 * address, so changing that setting moves all four defaults together.
 */
#pragma once

#include <QString>

#include "model/default_addresses.h"
#include "base/record.h"

// Where the core downloads its four geodata files.
struct GeoXUrl {
  QString mmdb = defaultAddresses::geodataFile(QStringLiteral("geoip.metadb"));
  QString asn = defaultAddresses::geodataFile(QStringLiteral("GeoLite2-ASN.mmdb"));
  QString geoip = defaultAddresses::geodataFile(QStringLiteral("geoip.dat"));
  QString geosite = defaultAddresses::geodataFile(QStringLiteral("geosite.dat"));

  QUORVANE_RECORD(GeoXUrl, mmdb, asn, geoip, geosite)
  QUORVANE_RECORD_JSON(GeoXUrl)
};
