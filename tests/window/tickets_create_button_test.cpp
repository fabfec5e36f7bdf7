/*
 * Opens the tickets page in a wide and a narrow window and measures where its create button sits.
 * Both rectangles are taken in window coordinates, so they can be compared directly.
 */
#include <gtest/gtest.h>

#include <QPushButton>

#include "app_window_fixture.h"
#include "controls/overlay_route.h"
#include "pages/support/tickets_page.h"
#include "shell/app_root.h"

namespace {

class TicketsCreateButton : public AppWindowTest, public testing::WithParamInterface<QSize> {};

// "Create ticket" floats at the lower right of the tickets page, clear of its edges, and is what
// a tap there reaches.
TEST_P(TicketsCreateButton, FloatsAtTheLowerRightOfThePage) {
  openHome(GetParam());
  ASSERT_TRUE(click(QStringLiteral("nav_profile")));
  ASSERT_TRUE(click(QStringLiteral("My tickets")));
  TicketsPage* page = waitForRoute<TicketsPage>(nullptr);
  ASSERT_TRUE(page);
  auto* create = page->findChild<QPushButton*>(QStringLiteral("createTicket"));
  ASSERT_TRUE(create && waitUntil([&] { return create->isVisible(); }));
  // Being visible does not mean being in place, so this pause lets movement from the page's
  // opening end before anything is measured.
  spinFor(400ms);
  const QRect sheet = inWindow(*page);
  const QRect button = inWindow(*create);
  // QRect::right() is one less than the true edge, but on both sides of the subtraction, so 16 is
  // the real gap.
  EXPECT_EQ(sheet.right() - button.right(), 16);
  EXPECT_EQ(sheet.bottom() - button.bottom(), 16);
  EXPECT_GE(button.height(), 56);
  EXPECT_EQ(widgetAt(button.center()), create);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TicketsCreateButton,
                         testing::Values(QSize(1280, 800), QSize(420, 760)),
                         [](const testing::TestParamInfo<QSize>& info) {
                           // 1280 gives "Wide" and 420 gives "Narrow"; a further size would need a
                           // name of its own.
                           return info.param.width() > 600 ? std::string("Wide")
                                                           : std::string("Narrow");
                         });

}  // namespace
