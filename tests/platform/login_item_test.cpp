#include <gmock/gmock.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <optional>

#include "platform/login_item.h"
#include "platform/login_item_channel.h"
#include "platform/messenger_link.h"
#include "platform/method_channel.h"
#include "test_support.h"

namespace {

// Points XDG_CONFIG_HOME at a fresh folder and serves the channel on a link of its own.
class LoginItemTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(configHome.isValid());
    previous = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
    LoginItemChannel::serve(link.host());
  }
  void TearDown() override { qputenv("XDG_CONFIG_HOME", previous); }

  QString entryPath() const { return configHome.path() + "/autostart/quorvane.desktop"; }

  MethodResult call(const QString& method, const ChannelValue& arguments = {}) {
    std::optional<MethodResult> result;
    app.invokeMethod(method, arguments, [&](const MethodResult& reply) { result = reply; });
    EXPECT_TRUE(waitUntil([&] { return result.has_value(); }));
    return result.value_or(MethodResult::error("noReply", "no reply"));
  }

  static ChannelValue openAtLogin(const ChannelValue& value) {
    return ChannelMap{{ChannelValue("openAtLogin"), value}};
  }

  QTemporaryDir configHome;
  QByteArray previous;
  MessengerLink link;
  MethodChannel app{"loginItemChannel", link.app()};
};

TEST_F(LoginItemTest, WritesAndRemovesTheAutostartEntry) {
  EXPECT_EQ(call("isLoginItemEnabled"), MethodResult::success(false));

  EXPECT_EQ(call("setLoginItemEnabled", openAtLogin(true)), MethodResult::success());
  EXPECT_EQ(LoginItem::entryPath(), entryPath());
  QFile entry(entryPath());
  ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
  const QString content = QString::fromUtf8(entry.readAll());
  EXPECT_TRUE(content.startsWith("[Desktop Entry]\nType=Application\n")) << content.toStdString();
  EXPECT_THAT(
      content.toStdString(),
      testing::HasSubstr(
          ("Exec=" + LoginItem::execValue(QCoreApplication::applicationFilePath())).toStdString()));
  EXPECT_EQ(call("isLoginItemEnabled", ChannelList{1, 2}), MethodResult::success(true));

  // Asked again while registered: written again, same answer.
  EXPECT_EQ(call("setLoginItemEnabled", openAtLogin(true)), MethodResult::success());
  EXPECT_EQ(call("isLoginItemEnabled", "ignored"), MethodResult::success(true));

  EXPECT_EQ(call("setLoginItemEnabled", openAtLogin(false)), MethodResult::success());
  EXPECT_FALSE(QFileInfo::exists(entryPath()));
  EXPECT_EQ(call("isLoginItemEnabled"), MethodResult::success(false));
  EXPECT_EQ(call("setLoginItemEnabled", openAtLogin(false)), MethodResult::success());
}

TEST_F(LoginItemTest, ArgumentsThatAreNoTextKeyedMapChangeNothing) {
  ASSERT_EQ(call("setLoginItemEnabled", openAtLogin(true)), MethodResult::success());
  for (const ChannelValue& arguments :
       {ChannelValue(), ChannelValue(ChannelList{ChannelValue(false)}), ChannelValue(0),
        ChannelValue("openAtLogin"), ChannelValue(false),
        ChannelValue(ChannelMap{{ChannelValue(1), ChannelValue(false)}}),
        ChannelValue(ChannelMap{{ChannelValue("openAtLogin"), ChannelValue(false)},
                                {ChannelValue(2), ChannelValue(false)}})}) {
    EXPECT_EQ(call("setLoginItemEnabled", arguments), MethodResult::success());
  }
  EXPECT_TRUE(QFileInfo::exists(entryPath()));
}

TEST_F(LoginItemTest, MapWithoutTruthValueIsAnErrorAndChangesNothing) {
  for (const ChannelValue& arguments :
       {ChannelValue(ChannelMap{}), openAtLogin(ChannelValue(1)), openAtLogin(ChannelValue("true")),
        ChannelValue(ChannelMap{{ChannelValue("openatlogin"), ChannelValue(true)}})}) {
    EXPECT_EQ(call("setLoginItemEnabled", arguments).errorCode, "invalidArguments");
  }
  EXPECT_FALSE(QFileInfo::exists(entryPath()));
}

TEST_F(LoginItemTest, OtherMethodsAreNotImplemented) {
  for (const char* method : {"islogINItemEnabled", "IsLoginItemEnabled", "setLoginItem", ""})
    EXPECT_TRUE(call(method, openAtLogin(true)).isNotImplemented()) << method;
  EXPECT_FALSE(QFileInfo::exists(entryPath()));
}

TEST_F(LoginItemTest, FailuresReachTheCaller) {
  // A file where the autostart folder belongs makes writing impossible.
  QFile blocker(configHome.path() + "/autostart");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  const MethodResult failed = call("setLoginItemEnabled", openAtLogin(true));
  EXPECT_EQ(failed.errorCode, "loginItemFailed");
  EXPECT_THAT(failed.errorMessage.toStdString(), testing::HasSubstr("autostart"));
  EXPECT_EQ(call("isLoginItemEnabled"), MethodResult::success(false));

  // An entry that cannot be removed stays registered, and the caller hears so.
  ASSERT_TRUE(blocker.remove());
  ASSERT_EQ(call("setLoginItemEnabled", openAtLogin(true)), MethodResult::success());
  ASSERT_TRUE(QFile::setPermissions(configHome.path() + "/autostart",
                                    QFileDevice::ReadOwner | QFileDevice::ExeOwner));
  if (QFileInfo(configHome.path() + "/autostart").isWritable()) {
    GTEST_SKIP() << "running with rights that ignore folder permissions";
  }
  EXPECT_EQ(call("setLoginItemEnabled", openAtLogin(false)).errorCode, "loginItemFailed");
  EXPECT_EQ(call("isLoginItemEnabled"), MethodResult::success(true));
  QFile::setPermissions(configHome.path() + "/autostart",
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(LoginItemTest, HiddenEntryCountsAsAbsent) {
  QDir().mkpath(configHome.path() + "/autostart");
  QFile entry(entryPath());
  ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
  entry.write("[Desktop Entry]\nType=Application\nHidden = true\n[Other]\nHidden=false\n");
  entry.close();
  EXPECT_EQ(call("isLoginItemEnabled"), MethodResult::success(false));
}

TEST(LoginItem, ExecValueQuotesThePathForTheLauncher) {
  EXPECT_EQ(LoginItem::execValue("/opt/Quorvane/Quorvane"), "\"/opt/Quorvane/Quorvane\"");
  EXPECT_EQ(LoginItem::execValue("/home/a b/Quorvane"), "\"/home/a b/Quorvane\"");
  // $ and ` are escaped for the launcher's quoting, % for its field codes, and every backslash
  // once more for the entry's string value.
  EXPECT_EQ(LoginItem::execValue("/x/$(id)`q`\"%f"), R"("/x/\\$(id)\\`q\\`\\"%%f")");
  EXPECT_EQ(LoginItem::execValue("/x\\y"), R"("/x\\\\y")");
}

TEST(LoginItem, RelativeConfigHomeFallsBackToHome) {
  const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", "relative/config");
  EXPECT_EQ(LoginItem::entryPath(), QDir::homePath() + "/.config/autostart/quorvane.desktop");
  qputenv("XDG_CONFIG_HOME", previous);
}

}  // namespace
