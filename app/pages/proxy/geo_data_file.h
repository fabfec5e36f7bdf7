#pragma once

#include <QList>
#include <QString>

#include "model/geo_x_url.h"

// One of the four geodata files the core uses: its label, its key in the download addresses and
// its file name in the support directory.
struct GeoDataFile {
  QString label;
  QString key;
  QString fileName;

  // GEOIP, GEOSITE, MMDB and ASN, in the order the resources page lists them.
  static const QList<GeoDataFile>& all();

  QString urlIn(const GeoXUrl& urls) const;
  GeoXUrl withUrl(GeoXUrl urls, const QString& url) const;
};

// An address a download can start from: an HTTP, HTTPS or FTP scheme.
bool isDownloadUrl(const QString& text);
