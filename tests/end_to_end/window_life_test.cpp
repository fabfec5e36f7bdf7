#include <gmock/gmock.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cerrno>

#include "app_process.h"
#include "bare_bus.h"
#include "base/json.h"
#include "disk_faults.h"
#include "locked_secret_service.h"
#include "test_support.h"
#include "x_display.h"

namespace {

constexpr xcb_keysym_t kEscape = 0xff1b;

// The Quorvane executable on a display of its own, with a home of its own whose stored
// settings a test writes before the start; it can be started again over the same home.
class WindowLife : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display.isReady()) << "no X display";
    ASSERT_TRUE(home.isValid());
  }

  void TearDown() override {
    killIfRunning(first);
    killIfRunning(second);
  }

  QString supportPath() const { return appSupportPath(home.path()); }
  QString preferencesPath() const { return supportPath() + QStringLiteral("/preferences.json"); }

  // Stores the app settings (and a login, which opens the home route) as a saved run would; a
  // WebDAV account's password is in the secure store, never in the settings.
  void storeSettings(const Json& appSettings, bool signedIn = false,
                     const Json& davAccount = nullptr) {
    ASSERT_TRUE(QDir().mkpath(supportPath()));
    Json config{{"appSettingProps", appSettings}};
    if (!davAccount.is_null()) config["davProps"] = davAccount;
    Json stored = {{"config", config.dump()}, {"version", 1}};
    if (signedIn) stored["auth_token"] = "demo-token";
    QFile file(preferencesPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(stored.dump()));
  }

  // The settings document as the app last saved it; null when there is none.
  Json storedConfig() const {
    QFile file(preferencesPath());
    if (!file.open(QIODevice::ReadOnly)) return nullptr;
    const std::optional<Json> stored = parseJson(file.readAll().toStdString());
    if (!stored || !stored->contains("config") || !(*stored)["config"].is_string()) return nullptr;
    return parseJson((*stored)["config"].get<std::string>()).value_or(nullptr);
  }

  // `sessionBus`: the address of a bus of the test's own in place of the session's.
  void start(QProcess& app, const QString& sessionBus = {}) {
    QProcessEnvironment environment = appEnvironment(home.path(), display.name());
    environment.insert("QUORVANE_FAKE_CORE_LOG", home.filePath(QStringLiteral("core.log")));
    if (!sessionBus.isEmpty()) environment.insert("DBUS_SESSION_BUS_ADDRESS", sessionBus);
    app.setProcessEnvironment(environment);
    app.start(QUORVANE_EXECUTABLE, {});
    ASSERT_TRUE(app.waitForStarted());
  }

  // The app's shown window, 0 when none shows in time.
  xcb_window_t shownWindow() {
    xcb_window_t window = 0;
    waitUntil(
        [&] {
          return (window = display.findWindow("Quorvane")) != 0 && display.isViewable(window);
        },
        20s);
    return window;
  }

  QString output(QProcess& app) {
    seen += QString::fromUtf8(app.readAllStandardOutput());
    return seen;
  }

  // Waits until the controller's start-up has run, so that the whole exit sequence applies.
  bool startedUp(QProcess& app) {
    return waitUntil([&] { return output(app).contains("[APP] init status"); }, 20s);
  }

  XDisplay display;
  QTemporaryDir home;
  QProcess first;
  QProcess second;
  QString seen;
};

TEST_F(WindowLife, ClosingWithMinimizeOnExitOffRunsTheExitSequenceAndSavesTheSettings) {
  storeSettings({{"minimizeOnExit", false}});
  start(first);
  const xcb_window_t window = shownWindow();
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(startedUp(first)) << seen.toStdString();

  const Json before = storedConfig();
  display.requestClose(window);
  EXPECT_EQ(exitCodeOf(first), 0);
  EXPECT_EQ(output(first).count("[APP] exit\n"), 1) << seen.toStdString();
  // Nothing changed, so nothing was stored on the way out: the settings are as they were.
  EXPECT_EQ(storedConfig(), before);
  EXPECT_EQ(storedConfig()["appSettingProps"].value("minimizeOnExit", true), false);
}

TEST_F(WindowLife, BackOnTheHomeRouteRunsTheCloseHandling) {
  storeSettings({{"minimizeOnExit", false}}, true);
  start(first);
  const xcb_window_t window = shownWindow();
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(waitUntil([&] { return output(first).contains("[APP] route /home"); }, 20s))
      << seen.toStdString();
  ASSERT_TRUE(startedUp(first)) << seen.toStdString();

  display.pressKey(window, kEscape);
  EXPECT_EQ(exitCodeOf(first), 0);
  EXPECT_EQ(output(first).count("[APP] exit\n"), 1) << seen.toStdString();
}

TEST_F(WindowLife, ASecondLaunchShowsTheRunningCopysWindowAndExitsWithZero) {
  storeSettings({{"silentLaunch", true}});
  start(first);
  ASSERT_TRUE(startedUp(first)) << seen.toStdString();
  spinFor(500ms);
  EXPECT_EQ(display.findWindow("Quorvane"), 0u) << "a silent launch shows no window";

  start(second);
  EXPECT_EQ(exitCodeOf(second), 0);
  EXPECT_NE(shownWindow(), 0u);
  EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(WindowLife, TheSizeAfterAResizeIsTheSizeOfTheNextStart) {
  start(first);
  xcb_window_t window = shownWindow();
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(startedUp(first)) << seen.toStdString();
  EXPECT_EQ(display.size(window), QSize(750, 600));

  display.resize(window, QSize(900, 700));
  // Stored once the resize has settled, through the settings save.
  ASSERT_TRUE(waitUntil(
      [&] {
        const Json config = storedConfig();
        return config.is_object() && config.contains("windowProps") &&
               config["windowProps"].value("width", 0.0) == 900.0 &&
               config["windowProps"].value("height", 0.0) == 700.0;
      },
      10s))
      << storedConfig().dump();
  first.terminate();
  ASSERT_EQ(exitCodeOf(first), 0);

  start(first);
  window = shownWindow();
  ASSERT_NE(window, 0u);
  EXPECT_TRUE(waitUntil([&] { return display.size(window) == QSize(900, 700); }, 5s))
      << display.size(window).width() << "x" << display.size(window).height();
}

// The keyring holds the WebDAV password behind an unlock prompt that nobody answers: the window
// shows all the same, and when the keyring's service exits with its prompt open, the read ends
// as a dismissed prompt instead of waiting for ever.
TEST_F(WindowLife, AKeyringWaitingOnItsPromptHoldsBackNoWindowAndItsExitEndsTheWait) {
  BareBus bus;
  LockedSecretService keyring(bus, LockedSecretService::PromptEnd::staysOpen);
  ASSERT_TRUE(keyring.isRegistered());
  storeSettings({{"minimizeOnExit", false}}, false,
                {{"uri", "https://dav.example/remote.php"}, {"user", "ann"}});
  start(first, bus.address());
  EXPECT_NE(shownWindow(), 0u) << output(first).toStdString();
  // Every read meets the locked item and its prompt: the service leaves once the WebDAV
  // password's read is at its prompt, as every read searched so far is.
  ASSERT_TRUE(waitUntil(
      [&] {
        return keyring.searchedUsers().contains(QStringLiteral("webdav/password")) &&
               keyring.promptWindowIds().size() >= keyring.searchedUsers().size();
      },
      20s))
      << keyring.searchedUsers().join(u',').toStdString();
  EXPECT_FALSE(output(first).contains("WebDAV password"));

  keyring.leave();
  EXPECT_TRUE(waitUntil(
      [&] {
        return output(first).contains(
            "Could not read the WebDAV password: The credential service's prompt was "
            "dismissed.");
      },
      20s))
      << seen.toStdString();
  first.terminate();
  EXPECT_EQ(exitCodeOf(first), 0);
}

// A support folder that cannot be written is no other copy running: the app says why and ends,
// once its critical-error window is closed, with a failure status (it used to end with 0 and no
// word, as a second copy does).
TEST_F(WindowLife, ALockFileThatCannotBeMadeEndsWithItsReasonAndAFailureStatus) {
  ASSERT_TRUE(QDir().mkpath(supportPath()));
  const ReadOnlyMount readOnly(supportPath());
  if (!readOnly.isMounted()) GTEST_SKIP() << readOnly.refusal().toStdString();
  start(first);
  // The log masks the file's name, which reads like a host's.
  const QRegularExpression reason(
      QStringLiteral("\\[APP\\] start-up failed: The lock file \\S+ could not be opened: ") +
      QRegularExpression::escape(qt_error_string(EROFS)));
  EXPECT_TRUE(waitUntil([&] { return output(first).contains(reason); }, 20s)) << seen.toStdString();
  const xcb_window_t window = shownWindow();
  ASSERT_NE(window, 0u);
  display.requestClose(window);
  EXPECT_EQ(exitCodeOf(first), 1);
}

}  // namespace
