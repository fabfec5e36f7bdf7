/*
 * Runs the seeder from a fixture folder into temporary homes and checks both the text it returns
 * and the files it leaves. An empty text means success, and a failure comes back as a message. One
 * test starts from a home that already holds a file, one makes a write fail at a chosen step and
 * then tries again, and one uses a home under /proc where files cannot be made.
 */
#include "core/geodata_seeder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/file_write_fault.h"
#include "disk_faults.h"
#include "test_support.h"

namespace {

// The marker text keeps a file that cannot be opened apart from an empty one, which reads as an
// empty array.
QByteArray contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(GeodataSeeder, SeedsOnlyMissingFilesAndSkipsAbsentAssets) {
  QTemporaryDir home;
  QFile existing(QDir(home.path()).filePath(QStringLiteral("GEOIP.dat")));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));  // an existing empty file is kept
  existing.close();

  const GeodataSeeder seeder(testDataPath(QStringLiteral("geodata")), home.path());
  EXPECT_EQ(seeder.copyGeoData(), QString());
  EXPECT_EQ(contents(QDir(home.path()).filePath(QStringLiteral("GEOIP.metadb"))),
            "geoip-metadb-fixture");
  EXPECT_EQ(contents(QDir(home.path()).filePath(QStringLiteral("GEOIP.dat"))), QByteArray());
  EXPECT_EQ(contents(QDir(home.path()).filePath(QStringLiteral("GEOSITE.dat"))), "geosite-fixture");
  EXPECT_FALSE(QFile::exists(QDir(home.path()).filePath(QStringLiteral("ASN.mmdb"))));
}

TEST(GeodataSeeder, AFullDiskLeavesNoPartFileAndTheNextStartSeedsIt) {
  for (const FileWriteStep step : kFileWriteSteps) {
    SCOPED_TRACE(fileWriteStepName(step));
    QTemporaryDir home;
    const GeodataSeeder seeder(testDataPath(QStringLiteral("geodata")), home.path());
    const QString target = QDir(home.path()).filePath(QStringLiteral("GEOSITE.dat"));
    {
      // The fault lives only in this inner block, so the second copyGeoData() below runs after it
      // has ended.
      const FileWriteFault fault(step, QStringLiteral("GEOSITE.dat"));
      EXPECT_EQ(seeder.copyGeoData(), QStringLiteral("Cannot write the geodata file ") + target +
                                          QStringLiteral(": ") + diskFullReason());
    }
    // A part file would count as seeded and never be replaced.
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(seeder.copyGeoData(), QString());
    EXPECT_EQ(contents(target), "geosite-fixture");
  }
}

TEST(GeodataSeeder, AFailedCopyIsReported) {
  const GeodataSeeder seeder(testDataPath(QStringLiteral("geodata")),
                             QStringLiteral("/proc/quorvane-no-home"));
  EXPECT_FALSE(seeder.copyGeoData().isEmpty());
}

}  // namespace
