#include <gmock/gmock.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "app_process.h"
#include "base/json.h"
#include "gnome_settings_fixture.h"
#include "test_support.h"

namespace {

// The Quorvane executable with a home of its own, offscreen, starting the stand-in core (the
// test build's core), whose action log is kept in the home.
class AssembledApp : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(home.isValid()); }

  void TearDown() override {
    killIfRunning(first);
    killIfRunning(second);
  }

  QString supportPath() const { return appSupportPath(home.path()); }
  QString coreLog() const { return home.filePath(QStringLiteral("core.log")); }

  void writePreferences(const QByteArray& text) {
    ASSERT_TRUE(QDir().mkpath(supportPath()));
    QFile file(supportPath() + QStringLiteral("/preferences.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }

  void start(QProcess& app) {
    QProcessEnvironment environment = appEnvironment(home.path());
    environment.insert("QUORVANE_FAKE_CORE_LOG", coreLog());
    app.setProcessEnvironment(environment);
    app.start(QUORVANE_EXECUTABLE, {});
    ASSERT_TRUE(app.waitForStarted());
  }

  // The methods the stand-in core received, in order.
  QStringList coreMethods() const {
    QFile file(coreLog());
    QStringList methods;
    if (!file.open(QIODevice::ReadOnly)) return methods;
    for (const QByteArray& line : file.readAll().split('\n')) {
      const std::optional<Json> action = parseJson(line.toStdString());
      if (action && action->is_object() && action->contains("method"))
        methods.append(QString::fromStdString((*action)["method"].get<std::string>()));
    }
    return methods;
  }

  QString output(QProcess& app) {
    seen += QString::fromUtf8(app.readAllStandardOutput());
    return seen;
  }

  QTemporaryDir home;
  QProcess first;
  QProcess second;
  QString seen;
};

TEST_F(AssembledApp, AStoredSessionOpensHomeTheCoreStartsAndSigtermExitsOnce) {
  Json config = Json::object();
  config["appSettingProps"] = {{"autoRun", true}};
  const Json stored = {{"auth_token", "demo-token"}, {"config", config.dump()}, {"version", 1}};
  writePreferences(QByteArray::fromStdString(stored.dump()));
  start(first);

  ASSERT_TRUE(waitUntil([&] { return output(first).contains("[APP] route /home"); }, 20s))
      << seen.toStdString();
  ASSERT_TRUE(waitUntil([&] { return coreMethods().contains("startListener"); }, 20s))
      << coreMethods().join(' ').toStdString();
  const QStringList methods = coreMethods();
  EXPECT_LT(methods.indexOf("getIsInit"), methods.indexOf("initClash"));
  EXPECT_LT(methods.indexOf("initClash"), methods.indexOf("setupConfig"));
  EXPECT_LT(methods.indexOf("setupConfig"), methods.indexOf("startListener"));

  // Past the controller's start-up, a signal takes the whole exit sequence.
  spinFor(1500ms);
  first.terminate();
  EXPECT_EQ(exitCodeOf(first), 0);
  const QString log = output(first);
  EXPECT_EQ(log.count("[APP] received SIGTERM, cleaning up...\n"), 1) << log.toStdString();
  EXPECT_EQ(log.count("[APP] exit\n"), 1) << log.toStdString();
  // The settings are saved on the way out.
  QFile preferences(supportPath() + QStringLiteral("/preferences.json"));
  ASSERT_TRUE(preferences.open(QIODevice::ReadOnly));
  const std::optional<Json> saved = parseJson(preferences.readAll().toStdString());
  ASSERT_TRUE(saved && saved->contains("config"));
  EXPECT_EQ(saved->value("version", 0), 1);
}

TEST_F(AssembledApp, ACorruptStoreStillStartsWithTheTextKeptAside) {
  writePreferences("{ not json");
  start(first);
  EXPECT_TRUE(waitUntil([&] { return coreMethods().contains("setupConfig"); }, 20s))
      << seen.toStdString();
  EXPECT_TRUE(QFile::exists(supportPath() + QStringLiteral("/preferences.json.unreadable")));
  first.terminate();
  EXPECT_EQ(exitCodeOf(first), 0);
}

TEST_F(AssembledApp, ASecondInstanceExitsWithZeroBeforeAnyWindow) {
  start(first);
  ASSERT_TRUE(waitUntil([&] { return coreMethods().contains("getIsInit"); }, 20s))
      << seen.toStdString();
  start(second);
  EXPECT_EQ(exitCodeOf(second), 0);
  // It never reached the core: the stand-in's log names one start only.
  EXPECT_EQ(coreMethods().count("getIsInit"), 1);
  EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(AssembledApp, TheSystemProxyOfAKilledRunIsGivenBackAtTheNextStartAtAnotherPort) {
  // The user's own automatic proxy and a manual one set aside, in GNOME's settings.
  GnomeSettingsFixture gnome(home.path() + QStringLiteral("/config"));
  const QString proxy = QStringLiteral("org.gnome.system.proxy");
  const QString http = QStringLiteral("org.gnome.system.proxy.http");
  gnome.set(proxy, QStringLiteral("mode"), QStringLiteral("auto"));
  gnome.set(proxy, QStringLiteral("autoconfig-url"), QStringLiteral("'http://wpad.corp/wpad.dat'"));
  gnome.set(http, QStringLiteral("host"), QStringLiteral("'corp.proxy'"));
  gnome.set(http, QStringLiteral("port"), QStringLiteral("3128"));
  const QString listing = gnome.listing();

  const auto storeSettings = [this](bool autoRun, int mixedPort) {
    QFile file(supportPath() + QStringLiteral("/preferences.json"));
    std::optional<Json> stored =
        file.open(QIODevice::ReadOnly) ? parseJson(file.readAll().toStdString()) : std::nullopt;
    file.close();
    if (!stored) stored = Json{{"auth_token", "demo-token"}, {"version", 1}};
    Json config = Json::object();
    config["appSettingProps"] = {{"autoRun", autoRun}};
    config["patchClashConfig"] = {{"mixed-port", mixedPort}};
    (*stored)["config"] = config.dump();
    writePreferences(QByteArray::fromStdString(stored->dump()));
  };
  storeSettings(true, 7892);
  start(first);
  ASSERT_TRUE(waitUntil(
      [&] {
        return gnome.get(proxy, QStringLiteral("mode")) == QLatin1String("'manual'") &&
               gnome.get(http, QStringLiteral("port")) == QLatin1String("7892");
      },
      20s))
      << output(first).toStdString();
  first.kill();
  first.waitForFinished();
  ASSERT_NE(gnome.listing(), listing);

  storeSettings(false, 7893);
  start(second);
  EXPECT_TRUE(waitUntil([&] { return gnome.listing() == listing; }, 20s))
      << gnome.listing().toStdString();
  second.terminate();
  EXPECT_EQ(exitCodeOf(second), 0);
}

}  // namespace
