#include <gmock/gmock.h>

#include <QProcess>
#include <QTemporaryDir>

#include "app_process.h"
#include "test_support.h"
#include "x_display.h"

namespace {

// Starts the Quorvane executable on a private display, with a home of its own.
class HostWindow : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display.isReady()) << "no X display";
    ASSERT_TRUE(home.isValid());
    app.setProcessEnvironment(appEnvironment(home.path(), display.name()));
    app.start(QUORVANE_EXECUTABLE, {});
    ASSERT_TRUE(app.waitForStarted());
    ASSERT_TRUE(waitUntil([&] { return (window = display.findWindow("Quorvane")) != 0; }, 20s));
  }

  void TearDown() override { killIfRunning(app); }

  XDisplay display;
  QTemporaryDir home;
  QProcess app;
  xcb_window_t window = 0;
};

TEST_F(HostWindow, ShowsTheWindowAndAWindowManagerCloseMinimisesItWithoutATray) {
  ASSERT_TRUE(waitUntil([&] { return display.isViewable(window); }, 10s));
  EXPECT_EQ(display.size(window), QSize(750, 600));

  // This display has no tray to bring a hidden window back from.
  display.requestClose(window);
  EXPECT_TRUE(waitUntil([&] { return display.iconifyRequested(window); }, 10s));
  spinFor(500ms);
  EXPECT_EQ(app.state(), QProcess::Running);

  // The hidden app is still asked to quit the Unix way.
  app.terminate();
  EXPECT_EQ(exitCodeOf(app), 0);
  const QString output = QString::fromUtf8(app.readAllStandardOutput());
  EXPECT_EQ(output.count("[APP] received SIGTERM, cleaning up...\n"), 1) << output.toStdString();
}

TEST_F(HostWindow, AQuitRequestRunsTheExitSequenceOnceAndExitsWithZero) {
  ASSERT_TRUE(waitUntil([&] { return display.isViewable(window); }, 10s));

  display.pressControlKey(window, 'q');
  display.pressControlKey(window, 'q');
  EXPECT_EQ(exitCodeOf(app), 0) << app.readAllStandardError().toStdString();
  const QString output = QString::fromUtf8(app.readAllStandardOutput());
  EXPECT_EQ(output.count("[APP] exit\n"), 1) << output.toStdString();
}

}  // namespace
