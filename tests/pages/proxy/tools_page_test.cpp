/*
 * Checks the hidden gesture that turns on developer mode, first on the detector alone and then
 * through the version badge, as well as the rows of the tools page. The gesture is a long press
 * followed by six taps. Tap times come from a fake clock that a test moves by hand, so the limits
 * are checked without waiting. The badge's long press is the exception and takes real time.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPushButton>
#include <QStyleHints>
#include <QTest>

#include "pages/proxy/about_page.h"
#include "pages/proxy/multi_tap_detector.h"
#include "pages/proxy/tools_page.h"
#include "pages/proxy/version_badge.h"
#include "proxy_pages_fixture.h"

namespace {

struct FakeClock {
  qint64 now = 1'000'000;
  MultiTapDetector::Clock clock() {
    // The returned function reads this object, so the clock must outlive the detector; tests
    // declare it first.
    return [this] { return now; };
  }
};

TEST(MultiTapDetector, SixQuickTapsAfterALongPressFireOnce) {
  FakeClock time;
  int fired = 0;
  MultiTapDetector detector(time.clock(), [&] { ++fired; });
  // Taps without a long press before them count for nothing.
  for (int i = 0; i < 6; ++i) detector.tap();
  EXPECT_EQ(fired, 0);

  detector.longPress();
  for (int i = 0; i < 6; ++i) {
    time.now += 500;
    detector.tap();
  }
  EXPECT_EQ(fired, 1);
  // Firing disarms the detector, so a seventh tap doesn't fire again.
  detector.tap();
  EXPECT_FALSE(detector.armed());
  EXPECT_EQ(fired, 1);
}

TEST(MultiTapDetector, APauseOrTheArmingTimeRunningOutStartsOver) {
  FakeClock time;
  int fired = 0;
  MultiTapDetector detector(time.clock(), [&] { ++fired; });
  detector.longPress();
  for (int i = 0; i < 3; ++i) detector.tap();
  // Six taps in all, but the 1300 ms gap drops the first three.
  time.now += 1300;
  for (int i = 0; i < 3; ++i) detector.tap();
  EXPECT_EQ(fired, 0);

  detector.longPress();
  for (int i = 0; i < 5; ++i) {
    // Gaps of 700 ms are short enough, yet the sixth tap comes at 6 * 700 = 4200 ms, after the
    // arming time has run out.
    time.now += 700;
    detector.tap();
  }
  time.now += 700;  // 4.2 s after the long press
  detector.tap();
  EXPECT_EQ(fired, 0);

  detector.longPress();
  for (int i = 0; i < 6; ++i) {
    // Here the sixth tap comes at 6 * 650 = 3900 ms, still in time.
    time.now += 650;
    detector.tap();
  }
  EXPECT_EQ(fired, 1);
}

class ToolsPageTest : public ProxyPagesTest {
 protected:
  ToolsPage::Pages pages() {
    ToolsPage::Pages pages;
    pages.about = [](SheetType) { return new QWidget; };
    pages.developer = [](SheetType) { return new QWidget; };
    return pages;
  }
  void setDeveloperMode(bool on) {
    AppSettingProps settings = container.read(appSettingProvider);
    settings.developerMode = on;
    container.notifier(appSettingProvider).setState(settings);
  }
};

TEST_F(ToolsPageTest, DeveloperModeAddsItsRowBeforeAbout) {
  auto* page = new ToolsPage(context, pages(), SheetType::sideSheet);
  show(page);
  EXPECT_EQ(page->rowTitles(), (QStringList{"Settings", "Language", "Other", "About"}));
  setDeveloperMode(true);
  EXPECT_EQ(page->rowTitles(),
            (QStringList{"Settings", "Language", "Other", "Developer mode", "About"}));
}

TEST_F(ToolsPageTest, TheBadgeGestureTurnsDeveloperModeOn) {
  FakeClock time;
  auto* page = new AboutPage(context, time.clock());
  show(page);
  VersionBadge* badge = page->badge();
  EXPECT_EQ(badge->accessibleName(), "V1.2.3");
  const QPoint centre = badge->rect().center();
  QTest::mousePress(badge, Qt::LeftButton, {}, centre);
  // Holds the button 100 ms beyond the platform's press-and-hold interval, while the fake clock
  // stands still.
  spinFor(
      std::chrono::milliseconds(QGuiApplication::styleHints()->mousePressAndHoldInterval() + 100));
  QTest::mouseRelease(badge, Qt::LeftButton, {}, centre);
  EXPECT_TRUE(badge->detector().armed());
  for (int i = 0; i < 6; ++i) {
    time.now += 200;
    QTest::mouseClick(badge, Qt::LeftButton, {}, centre);
  }
  EXPECT_TRUE(container.read(appSettingProvider).developerMode);
  EXPECT_EQ(shell.messages, QStringList{"Developer mode is enabled."});

  page->findChild<QPushButton*>("aboutCheckUpdate")->click();
  EXPECT_EQ(routes.updateChecks, 1);
}

}  // namespace
