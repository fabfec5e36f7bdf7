#include "shell/app_session.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <cstdlib>

#include "base/app_logger.h"

namespace {

// The host's quit requests reach the session's exit sequence through the window extension: two
// requests in a row run the sequence once, and the event loop ends with exit code 0.
TEST(AppSessionDeathTest, TerminationRequestsRunTheExitSequenceOnceAndEndTheLoopWithZero) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        int exits = 0;
        AppLogger::instance().attach([&](const Log& log) {
          if (log.payload == "[APP] exit") ++exits;
        });
        AppSession session;
        if (WindowExtension::sharedInstance() != &session.platformServices().windowExtension())
          std::_Exit(4);
        QTimer::singleShot(0, [] {
          WindowExtension::sharedInstance()->requestTermination();
          WindowExtension::sharedInstance()->requestTermination();
        });
        QTimer::singleShot(2000, [] { std::_Exit(3); });
        const int code = QApplication::exec();
        std::_Exit(code == 0 && exits == 1 && session.exitSequence().isExiting() ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
