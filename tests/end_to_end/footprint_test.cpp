#include <gmock/gmock.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "app_process.h"
#include "test_support.h"
#include "x_display.h"

namespace {

// The executable on a private display with a stored session, so that it opens the home route,
// with or without the platform's OpenGL.
class Footprint : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display.isReady()) << "no X display";
    ASSERT_TRUE(home.isValid());
    const QString support = appSupportPath(home.path());
    ASSERT_TRUE(QDir().mkpath(support));
    QFile preferences(support + QStringLiteral("/preferences.json"));
    ASSERT_TRUE(preferences.open(QIODevice::WriteOnly));
    preferences.write(R"({"auth_token": "demo-token"})");
    preferences.close();
    QProcessEnvironment environment = appEnvironment(home.path(), display.name());
    if (!GetParam()) environment.insert("QT_XCB_GL_INTEGRATION", "none");
    app.setProcessEnvironment(environment);
    app.start(QUORVANE_EXECUTABLE, {});
    ASSERT_TRUE(app.waitForStarted());
  }

  void TearDown() override { killIfRunning(app); }

  QString output() {
    seen += QString::fromUtf8(app.readAllStandardOutput());
    return seen;
  }

  // The libraries the process has mapped.
  QString mappedLibraries() const {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(app.processId()));
    return maps.open(QIODevice::ReadOnly) ? QString::fromUtf8(maps.readAll()) : QString();
  }

  XDisplay display;
  QTemporaryDir home;
  QProcess app;
  QString seen;
};

// The home route opens and stays (past its popups and the first sync) whether or not the
// platform has OpenGL, and neither the web engine, Qt Quick nor an OpenGL driver comes into the
// process before a web page opens.
TEST_P(Footprint, HomeOpensWithoutTheWebEngineOrAnOpenGlDriver) {
  ASSERT_TRUE(waitUntil([&] { return output().contains("[APP] route /home"); }, 20s))
      << seen.toStdString();
  xcb_window_t window = 0;
  ASSERT_TRUE(waitUntil([&] { return (window = display.findWindow("Quorvane")) != 0; }, 10s));
  EXPECT_TRUE(waitUntil([&] { return display.isViewable(window); }, 10s));
  spinFor(2s);
  ASSERT_EQ(app.state(), QProcess::Running) << app.readAllStandardError().toStdString();
  const QString libraries = mappedLibraries();
  for (const char* library : {"libQt6WebEngineCore", "libQt6Quick", "libLLVM", "_dri.so"})
    EXPECT_FALSE(libraries.contains(QLatin1String(library))) << library;

  app.terminate();
  EXPECT_EQ(exitCodeOf(app), 0);
}

INSTANTIATE_TEST_SUITE_P(OpenGl, Footprint, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "WithOpenGl" : "WithoutOpenGl";
                         });

}  // namespace
