/*
 * Fills a support folder with stale and valid files, runs removeTemporaryLeftovers() and checks
 * what remains. Whatever lies in the temporary folder goes, regardless of its name, while outside
 * it the unfinished writes go and the other files stay. The temporary folder itself is kept, or
 * created if missing, with access for its owner alone.
 */
#include "platform/temporary_leftovers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "disk_faults.h"

namespace {

TEST(TemporaryLeftovers, EmptiesThePrivateFolderAndRemovesUnfinishedWritesOnly) {
  QTemporaryDir support;
  const QDir home(support.path());
  const QString temporary = home.filePath(QStringLiteral("tmp"));
  const QStringList leftovers{QStringLiteral("tmp/temp1740000000000000abcdefgh"),
                              QStringLiteral("tmp/folder/inner"),
                              QStringLiteral(".preferences.json.part-0123456789abcdef"),
                              QStringLiteral("profiles/.7.yaml.part-fedcba9876543210")};
  // Two of these are near misses: .hidden has the leading dot but no .part- ending, and the file
  // in scripts has the ending but no leading dot.
  const QStringList kept{QStringLiteral("preferences.json"), QStringLiteral("profiles/7.yaml"),
                         QStringLiteral("profiles/.hidden"),
                         QStringLiteral("scripts/notes.part-0123456789abcdef")};
  for (const QString& name : leftovers + kept) ASSERT_TRUE(putFile(home.filePath(name), "x"));
  // Opens the folder to other users first, so that the check below proves that the call tightens
  // an existing folder.
  ASSERT_TRUE(QFile::setPermissions(temporary, QFile::ReadOwner | QFile::WriteOwner |
                                                   QFile::ExeOwner | QFile::ReadOther |
                                                   QFile::ExeOther));

  removeTemporaryLeftovers(support.path(), temporary);

  for (const QString& name : leftovers)
    EXPECT_FALSE(QFileInfo::exists(home.filePath(name))) << name.toStdString();
  for (const QString& name : kept)
    EXPECT_TRUE(QFileInfo::exists(home.filePath(name))) << name.toStdString();
  EXPECT_TRUE(QDir(temporary).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
  // Qt reports the current user's rights as User flags beside the Owner flags, so those are masked
  // out before the comparison.
  EXPECT_EQ(QFile::permissions(temporary) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(TemporaryLeftovers, MakesAMissingFolderPrivate) {
  QTemporaryDir support;
  const QString temporary = QDir(support.path()).filePath(QStringLiteral("tmp"));
  removeTemporaryLeftovers(support.path(), temporary);
  EXPECT_TRUE(QFileInfo(temporary).isDir());
  EXPECT_FALSE(QFile::permissions(temporary) & (QFile::ReadOther | QFile::ReadGroup));
}

}  // namespace
