/*
 * Checks which socket folders removeStale deletes from a shared temporary directory and which it
 * must leave. One live folder comes from CoreSocketFolder::create, and the others are imitated
 * with plain files, with or without a lock file and with a changed age.
 */
#include "core/core_socket_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <ctime>

#include "disk_faults.h"

namespace {

// A socket folder as a run that was killed leaves it: the lock file, no one holding it.
QString leftFolder(const QDir& temporary, const QString& name, bool withLock) {
  const QString folder = temporary.filePath(name);
  EXPECT_TRUE(putFile(QDir(folder).filePath(QStringLiteral("core.sock")), {}));
  if (withLock) {
    EXPECT_TRUE(putFile(QDir(folder).filePath(QStringLiteral("owner.lock")), {}));
  }
  return folder;
}

void makeOld(const QString& path) {
  // Both access and modification time go back an hour. Age matters for a folder without a lock
  // file: the old one is removed, while the fresh one may belong to a run that has yet to create
  // its lock.
  const utimbuf old{std::time(nullptr) - 3600, std::time(nullptr) - 3600};
  ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &old), 0);
}

TEST(CoreSocketFolder, OnlyTheFoldersOfEndedRunsAreRemoved) {
  QTemporaryDir temporary;
  const QDir dir(temporary.path());
  const std::unique_ptr<CoreSocketFolder> live = CoreSocketFolder::create(temporary.path());
  ASSERT_TRUE(live);
  EXPECT_TRUE(QFileInfo(live->socketPath())
                  .absolutePath()
                  .startsWith(dir.filePath(QStringLiteral("quorvane-core-"))));
  EXPECT_FALSE(QFileInfo(QFileInfo(live->socketPath()).absolutePath()).permissions() &
               (QFile::ReadOther | QFile::ReadGroup));

  const QString killed = leftFolder(dir, QStringLiteral("quorvane-core-killed0001"), true);
  const QString olderRun = leftFolder(dir, QStringLiteral("quorvane-core-older00001"), false);
  makeOld(olderRun);
  const QString justMade = leftFolder(dir, QStringLiteral("quorvane-core-justmade01"), false);
  // This one has a lock that no one holds, just like the killed run, so its name alone must save
  // it.
  const QString other = leftFolder(dir, QStringLiteral("another-program"), true);

  CoreSocketFolder::removeStale(temporary.path());

  EXPECT_TRUE(QFileInfo::exists(live->socketPath().section(u'/', 0, -2)));
  EXPECT_FALSE(QFileInfo::exists(killed));
  EXPECT_FALSE(QFileInfo::exists(olderRun));
  EXPECT_TRUE(QFileInfo::exists(justMade));
  EXPECT_TRUE(QFileInfo::exists(other));
}

}  // namespace
