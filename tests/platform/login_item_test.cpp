/*
 * Exercises the autostart entry behind LoginItem: writing, removing, reading its state, and
 * reporting failures. The fixture redirects the config folder before each test, so entries land in
 * a temporary directory and can be compared on disk. Calls go through the service interface, where
 * an empty optional means success and a string carries the reason for a failure. The last two
 * tests need no fixture and check the command quoting and the path lookup on their own.
 */
#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "base/file_write_fault.h"
#include "disk_faults.h"
#include "platform/login_item.h"

namespace {

// Points XDG_CONFIG_HOME at a fresh folder; the app reads and sets the login item through the
// service's interface.
class LoginItemTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(configHome.isValid());
    // The environment belongs to the whole process, so the old value is kept for TearDown to put
    // back for later tests.
    previous = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
  }
  void TearDown() override { qputenv("XDG_CONFIG_HOME", previous); }

  QString entryPath() const { return configHome.path() + "/autostart/quorvane.desktop"; }

  QTemporaryDir configHome;
  QByteArray previous;
  LoginItem loginItem;
  LoginItemService& service = loginItem;
};

TEST_F(LoginItemTest, WritesAndRemovesTheAutostartEntry) {
  EXPECT_FALSE(service.isLoginItemEnabled());

  EXPECT_EQ(service.setLoginItemEnabled(true), std::nullopt);
  // Once both paths agree, the file checks below look at the very file that LoginItem wrote.
  EXPECT_EQ(LoginItem::entryPath(), entryPath());
  QFile entry(entryPath());
  ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
  const QString content = QString::fromUtf8(entry.readAll());
  EXPECT_TRUE(content.startsWith("[Desktop Entry]\nType=Application\n")) << content.toStdString();
  EXPECT_THAT(
      content.toStdString(),
      testing::HasSubstr(
          ("Exec=" + LoginItem::execValue(QCoreApplication::applicationFilePath())).toStdString()));
  EXPECT_TRUE(service.isLoginItemEnabled());

  // Asked again while registered: written again, same answer.
  EXPECT_EQ(service.setLoginItemEnabled(true), std::nullopt);
  EXPECT_TRUE(service.isLoginItemEnabled());

  EXPECT_EQ(service.setLoginItemEnabled(false), std::nullopt);
  EXPECT_FALSE(QFileInfo::exists(entryPath()));
  EXPECT_FALSE(service.isLoginItemEnabled());
  // Removing an entry that is already gone counts as success, so callers need not check the state
  // first.
  EXPECT_EQ(service.setLoginItemEnabled(false), std::nullopt);
}

TEST_F(LoginItemTest, FailuresReachTheCaller) {
  // A file where the autostart folder belongs makes writing impossible.
  QFile blocker(configHome.path() + "/autostart");
  // Opening for writing creates an empty plain file, and a folder of the same name can then not be
  // made.
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  const std::optional<QString> failed = service.setLoginItemEnabled(true);
  ASSERT_TRUE(failed.has_value());
  EXPECT_THAT(failed->toStdString(), testing::HasSubstr("autostart"));
  EXPECT_FALSE(service.isLoginItemEnabled());

  // An entry that cannot be removed stays registered, and the caller hears so.
  ASSERT_TRUE(blocker.remove());
  ASSERT_EQ(service.setLoginItemEnabled(true), std::nullopt);
  // Deleting a file needs write permission on its folder, not on the file. Read and execute stay
  // on, so the entry can still be found and read.
  ASSERT_TRUE(QFile::setPermissions(configHome.path() + "/autostart",
                                    QFileDevice::ReadOwner | QFileDevice::ExeOwner));
  // Root can write whatever the permission bits say, so the removal would succeed and the checks
  // below would not hold.
  if (QFileInfo(configHome.path() + "/autostart").isWritable()) {
    GTEST_SKIP() << "running with rights that ignore folder permissions";
  }
  EXPECT_TRUE(service.setLoginItemEnabled(false).has_value());
  EXPECT_TRUE(service.isLoginItemEnabled());
  // Write permission comes back so that the temporary directory can delete its contents.
  QFile::setPermissions(configHome.path() + "/autostart",
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(LoginItemTest, AFullDiskAtAnyWriteStepKeepsTheOldEntry) {
  // The old entry is a hidden one, so it reads as disabled. If any new content got through, both
  // the byte comparison and the enabled check would show it.
  const QByteArray old = "[Desktop Entry]\nType=Application\nHidden=true\n";
  ASSERT_TRUE(putFile(entryPath(), old));
  for (const FileWriteStep step : kFileWriteSteps) {
    SCOPED_TRACE(fileWriteStepName(step));
    const FileWriteFault fault(step, QStringLiteral("quorvane.desktop"));
    const std::optional<QString> failed = service.setLoginItemEnabled(true);
    ASSERT_TRUE(failed.has_value());
    EXPECT_THAT(failed->toStdString(), testing::HasSubstr(diskFullReason().toStdString()));
    EXPECT_EQ(fileBytes(entryPath()), old);
    EXPECT_FALSE(service.isLoginItemEnabled());
  }
}

TEST_F(LoginItemTest, HiddenEntryCountsAsAbsent) {
  QDir().mkpath(configHome.path() + "/autostart");
  QFile entry(entryPath());
  ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
  // Spaces around the equals sign are accepted, and the Hidden=false in the later group must not
  // override the value in [Desktop Entry].
  entry.write("[Desktop Entry]\nType=Application\nHidden = true\n[Other]\nHidden=false\n");
  entry.close();
  EXPECT_FALSE(service.isLoginItemEnabled());
}

// The path is put in quotes even when it holds no space.
TEST(LoginItem, ExecValueQuotesThePathForTheLauncher) {
  EXPECT_EQ(LoginItem::execValue("/opt/Quorvane/Quorvane"), "\"/opt/Quorvane/Quorvane\"");
  EXPECT_EQ(LoginItem::execValue("/home/a b/Quorvane"), "\"/home/a b/Quorvane\"");
  // $ and ` are escaped for the launcher's quoting, % for its field codes, and every backslash
  // once more for the entry's string value.
  EXPECT_EQ(LoginItem::execValue("/x/$(id)`q`\"%f"), R"("/x/\\$(id)\\`q\\`\\"%%f")");
  // One backslash in the path becomes four: the quoting doubles it, then the string value doubles
  // each of those two.
  EXPECT_EQ(LoginItem::execValue("/x\\y"), R"("/x\\\\y")");
}

TEST(LoginItem, RelativeConfigHomeFallsBackToHome) {
  const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", "relative/config");
  // A relative XDG_CONFIG_HOME is ignored, as the base directory specification asks, and the
  // default under the home folder is used.
  EXPECT_EQ(LoginItem::entryPath(), QDir::homePath() + "/.config/autostart/quorvane.desktop");
  qputenv("XDG_CONFIG_HOME", previous);
}

}  // namespace
