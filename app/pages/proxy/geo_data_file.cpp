/*
 * Describes the geodata files and reads or replaces the download address of each in a GeoXUrl,
 * choosing the field by the file's key.
 */
#include "pages/proxy/geo_data_file.h"

#include <QRegularExpression>

namespace {

// Returns a pointer to member so that urlIn() and withUrl() share one mapping. A key other than
// the first three selects asn, so a new file needs its own line here.
QString GeoXUrl::*memberFor(const QString& key) {
  if (key == QLatin1String("geoip")) return &GeoXUrl::geoip;
  if (key == QLatin1String("geosite")) return &GeoXUrl::geosite;
  if (key == QLatin1String("mmdb")) return &GeoXUrl::mmdb;
  return &GeoXUrl::asn;
}

}  // namespace

const QList<GeoDataFile>& GeoDataFile::all() {
  static const QList<GeoDataFile> files{
      {QStringLiteral("GEOIP"), QStringLiteral("geoip"), QStringLiteral("GEOIP.dat")},
      {QStringLiteral("GEOSITE"), QStringLiteral("geosite"), QStringLiteral("GEOSITE.dat")},
      {QStringLiteral("MMDB"), QStringLiteral("mmdb"), QStringLiteral("GEOIP.metadb")},
      {QStringLiteral("ASN"), QStringLiteral("asn"), QStringLiteral("ASN.mmdb")}};
  return files;
}

QString GeoDataFile::urlIn(const GeoXUrl& urls) const { return urls.*memberFor(key); }

// Works on a copy of urls, so the caller's addresses stay unchanged until it stores the result.
GeoXUrl GeoDataFile::withUrl(GeoXUrl urls, const QString& url) const {
  urls.*memberFor(key) = url;
  return urls;
}

bool isDownloadUrl(const QString& text) {
  static const QRegularExpression scheme(QStringLiteral("^(https?|ftp)://"),
                                         QRegularExpression::CaseInsensitiveOption);
  return scheme.match(text.trimmed()).hasMatch();
}
