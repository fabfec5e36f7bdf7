/*
 * Checks how the delegate answers termination and reopen requests. A quit event goes straight to
 * the application object, and whether it stays accepted tells if termination may go on. With a
 * window extension present the request is refused and passed on as a signal; without one it ends
 * the event loop. The reopen tests share a fixture and compare window visibility before and after
 * the call.
 */
#include <gmock/gmock.h>

#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

#include "app_delegate.h"
#include "platform/window_extension.h"
#include "test_support.h"

namespace {

// Sends the platform's termination request; true when the platform may go on terminating.
bool requestTermination() {
  // A QEvent starts out accepted, so a false result means that a handler ignored it.
  QEvent quit(QEvent::Quit);
  QCoreApplication::sendEvent(qApp, &quit);
  return quit.isAccepted();
}

TEST(AppDelegate, LastWindowClosingDoesNotQuit) {
  AppDelegate delegate;
  EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
}

TEST(AppDelegate, CancelsEveryTerminationAndHandsEachToTheAppAtOnce) {
  AppDelegate delegate;
  WindowExtension windowExtension;
  int requests = 0;
  QObject::connect(&windowExtension, &WindowExtension::terminationRequested, [&] { ++requests; });

  // No event loop runs between request and count, so the signal has to arrive synchronously, once
  // per request.
  EXPECT_FALSE(requestTermination());
  EXPECT_EQ(requests, 1);
  EXPECT_FALSE(requestTermination());
  EXPECT_EQ(requests, 2);
}

TEST(AppDelegateDeathTest, WithoutWindowExtensionATerminationRequestEndsTheEventLoop) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The body runs in a child process. A refused quit would leave its loop running until the
  // five-second timer exits with 3, which fails the expected code 0.
  EXPECT_EXIT(
      {
        AppDelegate delegate;
        QTimer::singleShot(0, [] { QCoreApplication::quit(); });
        QTimer::singleShot(5000, [] { std::_Exit(3); });
        std::exit(QApplication::exec());
      },
      testing::ExitedWithCode(0), "");
}

class Reopen : public testing::Test {
 protected:
  AppDelegate delegate;
};

TEST_F(Reopen, WithAVisibleWindowChangesNothing) {
  QWidget shown;
  QWidget hidden;
  shown.show();
  EXPECT_TRUE(delegate.applicationShouldHandleReopen(true));
  EXPECT_FALSE(hidden.isVisible());
}

TEST_F(Reopen, WithoutAnyWindowDoesNothing) {
  EXPECT_TRUE(delegate.applicationShouldHandleReopen(false));
  EXPECT_EQ(QApplication::activeWindow(), nullptr);
}

TEST_F(Reopen, ShowsEveryHiddenWindowButNoPopup) {
  QWidget first;
  QWidget second;
  QMenu menu;  // a popup of the app, not one of its windows
  menu.addAction("item");

  // Neither widget was ever shown, so windows that are merely created count as hidden ones to
  // bring up.
  EXPECT_TRUE(delegate.applicationShouldHandleReopen(false));
  EXPECT_TRUE(first.isVisible());
  EXPECT_TRUE(second.isVisible());
  EXPECT_FALSE(menu.isVisible());
}

}  // namespace
