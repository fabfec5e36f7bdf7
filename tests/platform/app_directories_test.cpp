/*
 * Checks that the app's home directory exists under Qt's test location with no access for group or
 * others, and that temporary and cache paths are set.
 */
#include "platform/app_directories.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QStandardPaths>

TEST(AppDirectories, SupportDirectoryIsCreatedPrivateInTestMode) {
  const QString support = appHomePath();
  EXPECT_EQ(support, AppDirectories::instance().supportDirectory());
  EXPECT_TRUE(support.contains(QStringLiteral("qttest")));  // never the real home
  const QFileInfo info(support);
  ASSERT_TRUE(info.isDir());
  // Only group and other bits are compared; the owner's are left open.
  EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                  QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
            QFile::Permissions());
  EXPECT_FALSE(AppDirectories::instance().temporaryDirectory().isEmpty());
  EXPECT_FALSE(AppDirectories::instance().cacheDirectory().isEmpty());
}
