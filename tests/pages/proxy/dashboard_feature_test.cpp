/*
 * Tests that the notice button and the chain proxy tile depend on which pages routes provides, and
 * that pressing a control opens its target. An opening is measured as growth of overlay routes
 * plus navigator depth, so it counts whether the target comes as a sheet or as a page. The tests
 * fill routes before they build the dashboard or the FeaturePanel that is to reflect it.
 */
#include <QTest>
#include <QToolButton>

#include "controls/navigator.h"
#include "dashboard_widget_fixture.h"
#include "pages/proxy/feature_panel.h"
#include "pages/proxy/quick_switch_card.h"
#include "test_support.h"

namespace {

using namespace std::chrono_literals;

TEST_F(DashboardWidgetTest, NoticeCentreButtonOnlyWithThePageAndItOpensASidePage) {
  DashboardPage& without = showPage();
  EXPECT_TRUE(without.findChild<QToolButton*>(QStringLiteral("noticeCentreButton"))->isHidden());
  routes.provided.insert(AppPage::noticeCentre);
  DashboardPage& dashboard = showPage();
  dashboard.show();
  auto* button = dashboard.findChild<QToolButton*>(QStringLiteral("noticeCentreButton"));
  ASSERT_TRUE(button->isVisible());
  const int before = overlays->routeCount() + navigator->depth();
  button->click();
  EXPECT_TRUE(waitUntil([&] { return overlays->routeCount() + navigator->depth() > before; }));
}

TEST_F(DashboardWidgetTest, FeatureTilesOpenTheirDetailSheetsAndTheChainProxyPage) {
  routes.provided.insert(AppPage::chainProxy);
  routes.providedSettings = {SettingsPage::tunFeature, SettingsPage::systemProxyFeature};
  showPage();
  FeaturePanel panel(context, route);
  panel.setGeometry(0, 0, 600, 400);
  panel.show();
  const QList<QuickSwitchCard*> tiles = panel.findChildren<QuickSwitchCard*>();
  // An assertion that stops the test, because the loop below indexes up to tiles[4].
  ASSERT_EQ(tiles.size(), 5);
  EXPECT_EQ(tiles.last()->objectName(), QStringLiteral("chainProxyTile"));
  for (QuickSwitchCard* tile : {tiles[0], tiles[1], tiles[4]}) {
    // Taken anew for each tile, since what the previous tile opened is not closed in between and
    // is already part of the sum.
    const int before = overlays->routeCount() + navigator->depth();
    QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(waitUntil([&] { return overlays->routeCount() + navigator->depth() > before; }))
        << tiles.indexOf(tile);
  }
}

TEST_F(DashboardWidgetTest, WithoutTheChainProxyPageItsTileIsLeftOut) {
  showPage();
  FeaturePanel panel(context, route);
  EXPECT_EQ(panel.findChildren<QuickSwitchCard*>().size(), 4);
  EXPECT_EQ(panel.findChild<QuickSwitchCard*>(QStringLiteral("chainProxyTile")), nullptr);
}

TEST_F(DashboardWidgetTest, FeatureTilesFitANarrowSheetWithTheirTitlesGivingWay) {
  routes.provided.insert(AppPage::chainProxy);
  showPage();
  FeaturePanel panel(context, route);
  panel.setGeometry(0, 0, 360, 400);
  panel.show();
  // The tiles' geometry is read only after the panel is on screen, when its layout has been
  // applied.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
  for (QuickSwitchCard* tile : panel.findChildren<QuickSwitchCard*>()) {
    const QRect inPanel(tile->mapTo(&panel, QPoint(0, 0)), tile->size());
    EXPECT_GE(inPanel.left(), 16) << tile->objectName().toStdString();
    EXPECT_LE(inPanel.right(), 360 - 16) << tile->objectName().toStdString();
  }
}

}  // namespace
