#include <gtest/gtest.h>

#include <QImage>

#include "app_window_fixture.h"
#include "controls/stack_slide.h"
#include "model/settings_providers.h"
#include "shell/app_root.h"
#include "shell/home_page.h"

namespace {

void setTabAnimation(ProviderContainer& container, bool on) {
  container.notifier(appSettingProvider).updateNotifierState([on](AppSettingProps props) {
    props.isAnimateToPage = on;
    return props;
  });
}

// The share of sampled pixels of the area that differ between two pictures of the window.
double differingShare(const QImage& a, const QImage& b, const QRect& area) {
  int differing = 0;
  int sampled = 0;
  for (int y = area.top(); y <= area.bottom(); y += 8) {
    for (int x = area.left(); x <= area.right(); x += 8) {
      ++sampled;
      if (a.pixel(x, y) != b.pixel(x, y)) ++differing;
    }
  }
  return sampled ? double(differing) / sampled : 0;
}

class PageTransition : public AppWindowTest, public testing::WithParamInterface<bool> {};

// On the narrow layout, switching pages from the bottom bar with "Tab animation" on slides the
// new page in while the old one moves out: midway the window shows neither page as it ends up.
// With it off the new page is there at once, painted as it stays.
TEST_P(PageTransition, SlidesWithTabAnimationOnAndJumpsWithItOff) {
  const bool animated = GetParam();
  openHome(QSize(420, 760));
  setTabAnimation(container, false);
  // Both pages made and filled in before the switch that is looked at.
  ASSERT_TRUE(click(QStringLiteral("nav_profile")));
  spinFor(1500ms);
  ASSERT_TRUE(click(QStringLiteral("nav_dashboard")));
  spinFor(500ms);
  auto* slide = home().findChild<StackSlide*>();
  ASSERT_NE(slide, nullptr);

  setTabAnimation(container, animated);
  ASSERT_TRUE(click(QStringLiteral("nav_profile")));
  QWidget* page = home().pageOf(PageLabel::profile);
  ASSERT_TRUE(page && page->isVisible()) << "the new page takes the input at once";
  if (animated) {
    ASSERT_TRUE(waitUntil([&] { return slide->progress() > 0.1; }, 1s));
  }
  const QImage midway = grab();
  EXPECT_EQ(slide->isRunning(), animated);
  ASSERT_TRUE(waitUntil([&] { return !slide->isRunning(); }));
  spinFor(200ms);
  const QImage settled = grab();

  const QRect area = inWindow(*page).intersected(QRect(QPoint(), settled.size()));
  const double share = differingShare(midway, settled, area);
  if (animated) {
    EXPECT_GT(share, 0.2) << "midway the page area already showed its final picture";
  } else {
    EXPECT_LT(share, 0.05) << "the page was still changing after the switch";
  }
}

INSTANTIATE_TEST_SUITE_P(TabAnimation, PageTransition, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "On" : "Off");
                         });

}  // namespace
