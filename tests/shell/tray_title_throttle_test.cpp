/*
 * Checks when the tray title may change, with time points passed in so that no test has to wait. A
 * returned text is to be shown, an empty one clears the title, and nullopt leaves it as it is.
 */
#include "shell/tray_title_throttle.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

TEST(TrayTitleThrottle, ShowsAtMostOneNewRateEveryThreeSeconds) {
  TrayTitleThrottle throttle;
  const auto t0 = TrayTitleThrottle::Clock::time_point{} + 100s;
  EXPECT_EQ(throttle.update(true, QStringLiteral("1 KB/s \n 2 KB/s"), t0),
            QStringLiteral("1 KB/s \n 2 KB/s"));
  EXPECT_EQ(throttle.update(true, QStringLiteral("3 KB/s \n 2 KB/s"), t0 + 2s),
            std::nullopt);  // dropped
  // The three seconds count from the last rate shown, at t0, not from the one dropped at t0 + 2s.
  EXPECT_EQ(throttle.update(true, QStringLiteral("5 KB/s \n 2 KB/s"), t0 + 4s),
            QStringLiteral("5 KB/s \n 2 KB/s"));
  EXPECT_EQ(throttle.update(true, QStringLiteral("5 KB/s \n 2 KB/s"), t0 + 9s),
            std::nullopt);  // unchanged
}

TEST(TrayTitleThrottle, TurningOffClearsAtOnceAndOnShowsAtOnce) {
  TrayTitleThrottle throttle;
  const auto t0 = TrayTitleThrottle::Clock::time_point{} + 100s;
  throttle.update(true, QStringLiteral("a"), t0);
  EXPECT_EQ(throttle.update(false, QStringLiteral("a"), t0 + 1s), QString());
  // Only 1.5 s after "a", yet shown: turning off also ends the waiting time.
  EXPECT_EQ(throttle.update(true, QStringLiteral("b"), t0 + 1500ms), QStringLiteral("b"));
}

}  // namespace
