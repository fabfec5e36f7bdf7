#include <gtest/gtest.h>

#include <QScrollBar>

#include "page_layout_fixture.h"
#include "pages/store/plan_card.h"
#include "pages/store/plan_grid.h"
#include "test_support.h"

namespace {

using PlanGridResize = PageLayoutTest;

// The wide window narrowed in one step to the narrow layout, the plans built before and hidden:
// the pages beside the rail do not hold the window wider, and the plans fit once shown.
TEST_F(PlanGridResize, CardsFitAWidthReachedWhileThePlansWereHidden) {
  openHome(QSize(1280, 800));
  ASSERT_NE(showHomePage(QStringLiteral("plans")), nullptr);
  ASSERT_NE(showHomePage(QStringLiteral("dashboard")), nullptr);
  resizeWindow(QSize(420, 760));
  EXPECT_EQ(window().width(), 420);
  QWidget* plans = showHomePage(QStringLiteral("plans"));
  ASSERT_NE(plans, nullptr);
  PlanGrid* grid = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    for (PlanGrid* shown : plans->findChildren<PlanGrid*>())
      if (shown->isVisible() && !shown->findChildren<PlanCard*>().isEmpty()) grid = shown;
    return grid != nullptr;
  }));
  spinFor(std::chrono::milliseconds(100));
  EXPECT_EQ(grid->columnCount(), 1);
  for (const PlanCard* card : grid->findChildren<PlanCard*>())
    EXPECT_LE(card->mapTo(grid->viewport(), card->rect().topRight()).x(), grid->viewport()->width())
        << "card " << card->width() << " wide in a viewport " << grid->viewport()->width();
}

}  // namespace
