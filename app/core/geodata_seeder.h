#pragma once

#include <QString>
#include <QStringList>

// Seeds the core's four geodata files into its home from the app's assets: a file that exists
// (whatever its size) is kept; an asset the build did not supply is skipped with a log line.
class GeodataSeeder {
 public:
  static const QStringList& fileNames();  // "GEOIP.metadb", "GEOIP.dat", "GEOSITE.dat", "ASN.mmdb"

  GeodataSeeder(QString assetsDirectory, QString homeDirectory);

  // The build's assets directory.
  static GeodataSeeder forApp();

  // Empty on success, else the ready-to-show reason the seeding failed.
  QString copyGeoData() const;

 private:
  QString assets_;
  QString home_;
};
