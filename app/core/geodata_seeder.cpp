/*
 * Fills the home directory by copying each absent geodata file from the assets directory. A
 * missing asset is logged and passed over, while a failed read or write ends the loop with a
 * message. Files copied before such a failure stay, so a later call goes on with those still
 * absent.
 */
#include "core/geodata_seeder.h"

#include <QDir>
#include <QFile>

#include "base/app_logger.h"
#include "base/atomic_file_write.h"
#include "platform/app_directories.h"

const QStringList& GeodataSeeder::fileNames() {
  static const QStringList names = {QStringLiteral("GEOIP.metadb"), QStringLiteral("GEOIP.dat"),
                                    QStringLiteral("GEOSITE.dat"), QStringLiteral("ASN.mmdb")};
  return names;
}

GeodataSeeder::GeodataSeeder(QString assetsDirectory, QString homeDirectory)
    : assets_(std::move(assetsDirectory)), home_(std::move(homeDirectory)) {}

GeodataSeeder GeodataSeeder::forApp() {
  return GeodataSeeder(QStringLiteral(QUORVANE_GEODATA_ASSETS_DIR), appHomePath());
}

QString GeodataSeeder::copyGeoData() const {
  if (!QDir().mkpath(home_)) return QStringLiteral("Cannot create the directory ") + home_;
  for (const QString& name : fileNames()) {
    const QString target = QDir(home_).filePath(name);
    // Existence alone decides, which is why the write below is atomic: a file left half written
    // would be kept by later calls.
    if (QFile::exists(target)) continue;
    QFile asset(QDir(assets_).filePath(name));
    if (!asset.exists()) {
      appLog(QStringLiteral("geodata asset missing, not seeded: ") + name, LogLevel::warning);
      continue;
    }
    if (!asset.open(QIODevice::ReadOnly))
      return QStringLiteral("Cannot read the geodata asset ") + name;
    if (const std::optional<QString> failure = writeFileAtomically(target, asset.readAll()))
      return QStringLiteral("Cannot write the geodata file ") + target + QStringLiteral(": ") +
             *failure;
  }
  return {};
}
