#pragma once

#include <gmock/gmock.h>
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <optional>

#include "accessible_app.h"
#include "app_process.h"
#include "base/json.h"
#include "private_session.h"
#include "test_support.h"
#include "x_display.h"
#include "x_input.h"

// The Quorvane executable as a user meets it: on a display of its own, against the stand-in
// panel (on the port that the build's configuration sources name) and the stand-in core, whose
// action log is kept in the app's home. The test reads the window as assistive technology does
// (its accessibility tree) and clicks and types through the X test extension.
class MainPath : public testing::Test {
 protected:
  static constexpr auto kScreenWait = 20s;
  static constexpr xcb_keysym_t kReturn = 0xff0d;
  static constexpr xcb_keysym_t kEscape = 0xff1b;

  void SetUp() override {
    ASSERT_TRUE(display.isReady()) << "no X display";
    ASSERT_TRUE(input.isReady());
    ASSERT_TRUE(home.isValid());
    session.emplace(home.filePath(QStringLiteral("keyring")));
    ASSERT_TRUE(session->isReady()) << "no private session bus (dbus-daemon, gnome-keyring)";
    panel.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    panel.start(QStringLiteral("python3"),
                {QStringLiteral(QUORVANE_FAKE_PANEL), QStringLiteral("--port"),
                 QString::number(QUORVANE_PANEL_PORT)});
    ASSERT_TRUE(waitUntil([&] { return panel.canReadLine(); }, 10s))
        << "the stand-in panel could not listen on port " << QUORVANE_PANEL_PORT
        << " (is another one running there?)";
  }

  void TearDown() override {
    killIfRunning(app);
    killIfRunning(panel);
    for (const qint64 pid : corePids()) ::kill(pid_t(pid), SIGKILL);
    tree.reset();
    session.reset();
  }

  QString supportPath() const { return appSupportPath(home.path()); }
  QString coreLog() const { return home.filePath(QStringLiteral("core.log")); }

  // The preference store as an earlier run would have left it.
  void storePreferences(const Json& values) {
    ASSERT_TRUE(QDir().mkpath(supportPath()));
    QFile file(supportPath() + QStringLiteral("/preferences.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(values.dump()));
  }

  // Settings stored before the start.
  void storeConfig(const Json& config) {
    storePreferences({{"config", config.dump()}, {"version", 1}});
  }

  // The stored settings as the app left them.
  Json storedConfig() const {
    QFile file(supportPath() + QStringLiteral("/preferences.json"));
    if (!file.open(QIODevice::ReadOnly)) return Json();
    const std::optional<Json> stored = parseJson(file.readAll().toStdString());
    if (!stored || !stored->contains("config")) return Json();
    return parseJson((*stored)["config"].get<std::string>()).value_or(Json());
  }

  // The stand-in core's scenario for the cores the app starts from now on.
  void useCoreScenario(const Json& scenario) {
    const QString path = home.filePath(QStringLiteral("core-scenario.json"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(scenario.dump()));
    coreScenario = path;
  }

  void startApp() {
    QProcessEnvironment environment = appEnvironment(home.path(), display.name());
    if (!coreScenario.isEmpty()) environment.insert("QUORVANE_FAKE_CORE_SCENARIO", coreScenario);
    environment.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    environment.insert("DBUS_SESSION_BUS_ADDRESS", session->address());
    environment.insert("QUORVANE_FAKE_CORE_LOG", coreLog());
    app.setProcessEnvironment(environment);
    app.setProcessChannelMode(QProcess::MergedChannels);
    app.start(QStringLiteral(QUORVANE_EXECUTABLE), {});
    ASSERT_TRUE(app.waitForStarted());
    tree.emplace(session->connection(), app.processId());
    ASSERT_TRUE(tree->waitForRegistration(kScreenWait)) << "the app is not accessible";
  }

  // The first showing element with the name (and role, when given).
  AccessibleElement shown(const QString& name, const QString& role = QString(),
                          std::chrono::milliseconds timeout = kScreenWait) {
    const std::optional<AccessibleElement> found = tree->waitForName(name, role, timeout);
    if (!found) {
      ADD_FAILURE() << "not shown: " << name.toStdString() << "\n"
                    << tree->describe().toStdString();
      return {};
    }
    return *found;
  }

  bool isShown(const QString& name, std::chrono::milliseconds timeout = 0ms) {
    return tree->waitForName(name, QString(), timeout).has_value();
  }

  void click(const AccessibleElement& element) { input.click(element.extents.center()); }

  void signIn() {
    click(shown(QStringLiteral("Email"), QStringLiteral("text")));
    input.typeText(QStringLiteral("demo@quorvane.test"));
    click(shown(QStringLiteral("Password"), QStringLiteral("text")));
    input.typeText(QStringLiteral("demo-password"));
    input.pressKey(kReturn);
  }

  // The log lines of the stand-in cores, parsed.
  QList<Json> coreLines() const {
    QFile file(coreLog());
    QList<Json> lines;
    if (!file.open(QIODevice::ReadOnly)) return lines;
    for (const QByteArray& line : file.readAll().split('\n'))
      if (const std::optional<Json> entry = parseJson(line.toStdString());
          entry && entry->is_object())
        lines.append(*entry);
    return lines;
  }

  // The methods the stand-in cores received, in order.
  QStringList coreMethods() const {
    QStringList methods;
    for (const Json& line : coreLines())
      if (line.contains("method"))
        methods.append(QString::fromStdString(line["method"].get<std::string>()));
    return methods;
  }

  QList<qint64> corePids() const {
    QList<qint64> pids;
    for (const Json& line : coreLines())
      if (line.value("event", "") == "start") pids.append(line.value("pid", qint64(0)));
    return pids;
  }

  QString output() {
    seen += QString::fromUtf8(app.readAllStandardOutput());
    return seen;
  }

  XDisplay display;
  XInput input{display};
  QTemporaryDir home;
  std::optional<PrivateSession> session;
  QProcess panel;
  QProcess app;
  std::optional<AccessibleApp> tree;
  QString seen;
  QString coreScenario;
};
