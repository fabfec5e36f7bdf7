#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include "app_window_fixture.h"
#include "shell/app_root.h"
#include "shell/home_page.h"
#include "test_support.h"

namespace {

class NavigationClick : public AppWindowTest, public testing::WithParamInterface<QSize> {};

// A destination's click changes the page, which rebuilds the navigation from inside the button's
// own click: the button must outlive its click handling and go on a later turn.
TEST_P(NavigationClick, TheTappedButtonOutlivesItsClick) {
  openHome(GetParam());
  QPointer<QAbstractButton> tapped =
      qobject_cast<QAbstractButton*>(shown(QStringLiteral("nav_profile")));
  ASSERT_NE(tapped, nullptr);
  tapped->click();
  EXPECT_NE(tapped, nullptr);
  EXPECT_EQ(home().shownPage(), PageLabel::profile);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(tapped, nullptr) << "the old navigation is not freed";
  EXPECT_TRUE(waitUntil([&] { return shown(QStringLiteral("nav_profile")) != nullptr; }));
}

INSTANTIATE_TEST_SUITE_P(RailAndBar, NavigationClick,
                         testing::Values(QSize(1280, 800), QSize(420, 760)),
                         [](const testing::TestParamInfo<QSize>& info) {
                           return info.param.width() > 600 ? "Rail" : "Bar";
                         });

}  // namespace
