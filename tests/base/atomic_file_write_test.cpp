/*
 * Puts writeFileAtomically through replacement, mode handling, a failure at each step, symbolic
 * links and a full disk, then inspects what is on the disk. Failures come from a FileWriteFault
 * held in scope around the writes, or from a small tmpfs that has been filled up. After a failure
 * the old bytes must still be whole, and othersIn must find no stray entries beside the expected
 * names.
 */
#include "base/atomic_file_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/file_write_fault.h"
#include "disk_faults.h"
#include "test_support.h"

namespace {

mode_t modeOf(const QString& path) {
  struct stat info {};
  ::stat(QFile::encodeName(path).constData(), &info);
  // The mask keeps the permission, set-id and sticky bits and drops the file type. If stat fails,
  // info stays zeroed and the mode reads as 0.
  return info.st_mode & 07777;
}

// The folder's entries other than the named ones: what a write left behind.
QStringList othersIn(const QString& folder, const QStringList& names) {
  // Hidden entries must be listed, because the temporary names of a write begin with a dot.
  QStringList entries =
      QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  entries.removeIf([&](const QString& entry) { return names.contains(entry); });
  return entries;
}

TEST(AtomicFileWrite, ReplacesTheContentAndKeepsOrSetsTheMode) {
  QTemporaryDir folder;
  // Neither deep nor er exists yet, so the first write also has to create the folders.
  const QString path = folder.filePath(QStringLiteral("deep/er/settings.json"));
  ASSERT_EQ(writeFileAtomically(path, "first"), std::nullopt);
  EXPECT_EQ(fileBytes(path), "first");

  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
  ASSERT_EQ(writeFileAtomically(path, "second"), std::nullopt);
  EXPECT_EQ(fileBytes(path), "second");
  EXPECT_EQ(modeOf(path), mode_t(0640)) << "the replaced file's mode stays";

  ASSERT_EQ(writeFileAtomically(path, "third", {kOwnerOnlyFile}), std::nullopt);
  EXPECT_EQ(modeOf(path), mode_t(0600));
  // Empty content is a valid write that leaves a file of 0 bytes, not an error.
  ASSERT_EQ(writeFileAtomically(path, QByteArrayView()), std::nullopt);
  EXPECT_EQ(QFileInfo(path).size(), 0);
  EXPECT_TRUE(
      othersIn(QFileInfo(path).absolutePath(), {QStringLiteral("settings.json")}).isEmpty());
}

TEST(AtomicFileWrite, AFailureAtAnyStepKeepsTheOldFileAndLeavesNothingBehind) {
  for (const FileWriteStep step : kFileWriteSteps) {
    SCOPED_TRACE(fileWriteStepName(step));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("config.yaml"));
    ASSERT_TRUE(putFile(path, "the old content"));
    const QString fresh = folder.filePath(QStringLiteral("new/profile.yaml"));
    {
      // One write replaces a file and the other creates one. Both must meet the fault, which makes
      // the count 2.
      const FileWriteFault fault(step);
      EXPECT_EQ(writeFileAtomically(path, QByteArray(100000, 'n')), diskFullReason());
      EXPECT_EQ(writeFileAtomically(fresh, "new"), diskFullReason());
      EXPECT_EQ(fault.failures(), 2);
    }
    EXPECT_EQ(fileBytes(path), "the old content");
    EXPECT_FALSE(QFileInfo::exists(fresh));
    // The folder new may remain, since it can be created before the failing step; the file inside
    // it may not.
    EXPECT_TRUE(
        othersIn(folder.path(), {QStringLiteral("config.yaml"), QStringLiteral("new")}).isEmpty());
  }
}

TEST(AtomicFileWrite, AFaultOnlyHitsThePathsItNames) {
  QTemporaryDir folder;
  const FileWriteFault fault(FileWriteStep::sync, QStringLiteral("preferences"));
  EXPECT_EQ(writeFileAtomically(folder.filePath(QStringLiteral("other.txt")), "x"), std::nullopt);
  EXPECT_EQ(fault.failures(), 0);
}

TEST(AtomicFileWrite, FollowsASymbolicLinkToTheFileItNames) {
  QTemporaryDir folder;
  const QString target = folder.filePath(QStringLiteral("real.desktop"));
  const QString link = folder.filePath(QStringLiteral("link.desktop"));
  ASSERT_TRUE(putFile(target, "old"));
  ASSERT_TRUE(QFile::link(target, link));
  ASSERT_EQ(writeFileAtomically(link, "new"), std::nullopt);
  // Replacing the link itself would turn it into a plain file and leave the target with its old
  // content.
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(fileBytes(target), "new");
}

TEST(AtomicFileWrite, AFullTmpfsKeepsTheOldFile) {
  const SmallTmpfs disk(64 * 1024);
  if (!disk.isMounted()) GTEST_SKIP() << disk.refusal().toStdString();
  const QString path = QDir(disk.path()).filePath(QStringLiteral("preferences.json"));
  // The 8192 bytes fit into the 64 KiB disk while it is empty; once it is filled, the 40000 new
  // ones cannot.
  ASSERT_EQ(writeFileAtomically(path, QByteArray(8192, 'o')), std::nullopt);
  disk.fill();
  EXPECT_EQ(writeFileAtomically(path, QByteArray(40000, 'n')), diskFullReason());
  EXPECT_EQ(fileBytes(path), QByteArray(8192, 'o'));
  EXPECT_TRUE(othersIn(disk.path(), {QStringLiteral("preferences.json"), QStringLiteral("filler")})
                  .isEmpty());
}

TEST(AtomicFileWrite, TellsItsLeftoversFromOtherNames) {
  // The accepted name has a leading dot and 16 hex digits after the part marker. Without the dot,
  // or with only 4 digits, it is not taken for a leftover.
  EXPECT_TRUE(isAtomicWriteLeftover(QStringLiteral(".config.yaml.part-0123456789abcdef")));
  EXPECT_FALSE(isAtomicWriteLeftover(QStringLiteral("config.yaml.part-0123456789abcdef")));
  EXPECT_FALSE(isAtomicWriteLeftover(QStringLiteral(".config.yaml.part-0123")));
  EXPECT_FALSE(isAtomicWriteLeftover(QStringLiteral("config.yaml")));
}

}  // namespace
