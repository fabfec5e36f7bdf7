#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>

#include "page_layout_fixture.h"
#include "pages/account/account_menu_tile.h"

namespace {

using AccountMenuWidth = PageLayoutTest;

// In Russian on the narrow layout the account menu's long titles give way to their trailing
// values: the page fits the window and scrolls only up and down.
TEST_F(AccountMenuWidth, LongTitlesGiveWayOnTheNarrowLayout) {
  openHomeIn(QStringLiteral("ru"), QSize(420, 760));
  QWidget* page = showHomePage(QStringLiteral("profile"));
  ASSERT_NE(page, nullptr);
  for (QScrollArea* scroll : page->findChildren<QScrollArea*>()) {
    if (scroll->isVisible()) {
      EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
    }
  }
  const QList<AccountMenuTile*> tiles = page->findChildren<AccountMenuTile*>();
  ASSERT_FALSE(tiles.isEmpty());
  for (AccountMenuTile* tile : tiles)
    EXPECT_LE(inWindow(*tile).right(), window().width()) << tile->objectName().toStdString();
}

}  // namespace
