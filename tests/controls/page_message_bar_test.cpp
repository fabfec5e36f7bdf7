#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "controls/clamped_text.h"
#include "controls/message_queue.h"
#include "controls/page_message_bar.h"
#include "controls/route_layer.h"
#include "controls/theme.h"
#include "overlay_fixture.h"
#include "test_support.h"

using namespace std::chrono_literals;

namespace {

// Waits until the bar stands at its full height.
bool settled(const PageMessageBar& bar) {
  QRect last;
  int steady = 0;
  return waitUntil([&] {
    steady = bar.isVisible() && bar.geometry() == last ? steady + 1 : 0;
    last = bar.geometry();
    spinFor(30ms);
    return steady >= 3;
  });
}

// A page's bars lie along the foot of the page they came from: its pushed page, its sheet, or
// its area beside the rail; a floating one is inset and at most 672 wide.
TEST(PageMessageBar, LiesAtTheFootOfThePageItCameFrom) {
  OverlayFixture f(1000, 700);
  // A home page's area with a layer of its own, right of a 200 wide rail.
  auto* area = new QWidget(f.route);
  area->setGeometry(200, 0, 800, 700);
  auto* layer = new RouteLayer(area);
  f.overlays->addLayer(layer);
  auto* page = new QLabel(QStringLiteral("page"), area);
  page->setGeometry(0, 56, 800, 644);
  area->show();
  page->show();
  const PageMessageBar& bar = f.overlays->pageMessageBar();

  f.overlays->showPageMessage(page, pageMessage(QStringLiteral("Copied"), 10s));
  ASSERT_TRUE(settled(bar));
  EXPECT_EQ(bar.foot(), area);
  EXPECT_EQ(bar.geometry().left(), 200);
  EXPECT_EQ(bar.geometry().width(), 800);
  EXPECT_EQ(bar.geometry().bottom(), 699);
  EXPECT_GE(bar.geometry().height(), PageMessageBar::minimumHeight);
  EXPECT_EQ(bar.text().text(), QStringLiteral("Copied"));

  // The next waits for the first to end; this one floats.
  f.overlays->showPageMessage(page, floatingMessage(QStringLiteral("Too frequent"), 1500ms));
  EXPECT_EQ(f.overlays->pageMessages().pendingCount(), 1);
  EXPECT_EQ(bar.text().text(), QStringLiteral("Copied"));
  f.overlays->pageMessages().dismiss(f.overlays->pageMessages().shown()->id);
  EXPECT_EQ(bar.text().text(), QStringLiteral("Too frequent"));
  ASSERT_TRUE(settled(bar));
  EXPECT_EQ(bar.geometry().width(), PageMessageBar::floatingMaxWidth);
  EXPECT_EQ(bar.geometry().center().x(), area->geometry().center().x());
  EXPECT_EQ(bar.geometry().bottom(), 699 - PageMessageBar::floatingMargin);
  // Its own time, not the first one's.
  EXPECT_EQ(f.overlays->pageMessages().shown()->duration, 1500ms);
  ASSERT_TRUE(waitUntil([&] { return !bar.isVisible(); }, 10s));
}

// The page is gone before its bar ends (the payment page closing after "Order canceled"): the bar
// stays its time at the foot of the home page on show.
TEST(PageMessageBar, OutlivesItsPage) {
  OverlayFixture f(1000, 700);
  auto* area = new QWidget(f.route);
  area->setGeometry(200, 0, 800, 700);
  f.overlays->addLayer(new RouteLayer(area));
  area->show();
  auto* page = new QLabel(QStringLiteral("payment"));
  auto pushed = f.navigator->pushPage(page, &f.window);
  ASSERT_TRUE(waitUntil([&] { return page->isVisible(); }));
  f.overlays->showPageMessage(page, pageMessage(QStringLiteral("Order canceled"), 4s));
  const PageMessageBar& bar = f.overlays->pageMessageBar();
  ASSERT_TRUE(settled(bar));
  EXPECT_EQ(bar.foot(), page);
  const QPointer<QLabel> watched(page);
  f.navigator->pop();
  ASSERT_TRUE(waitUntil([&] { return !watched; }));
  EXPECT_TRUE(bar.isVisible());
  EXPECT_EQ(bar.foot(), area);
  EXPECT_EQ(bar.geometry(), QRect(200, 700 - bar.height(), 800, bar.height()));
  // With no home page in sight, the window's foot.
  area->hide();
  EXPECT_EQ(bar.foot(), &f.window);
  EXPECT_EQ(bar.geometry(), QRect(0, 700 - bar.height(), 1000, bar.height()));
}

// Green for a success, red for a failure, the theme's error colour; white text on the first two
// at 4.5:1 at least; the action runs and ends the bar.
TEST(PageMessageBar, TonesAndTheAction) {
  OverlayFixture f(800, 600);
  const PageMessageBar& bar = f.overlays->pageMessageBar();
  const auto fillOf = [&] {
    const QImage shot = const_cast<PageMessageBar&>(bar).grab().toImage();
    return shot.pixelColor(shot.width() - 4, shot.height() / 2);
  };
  const auto luminance = [](const QColor& c) {
    const auto channel = [](double v) {
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  for (const MessageTone tone : {MessageTone::success, MessageTone::failure}) {
    f.overlays->showPageMessage(&f.window, pageMessage(QStringLiteral("Done"), 10s, tone));
    ASSERT_TRUE(settled(bar));
    const QColor fill = fillOf();
    if (tone == MessageTone::success)
      EXPECT_GT(fill.green(), fill.red());
    else
      EXPECT_GT(fill.red(), fill.green());
    EXPECT_GE(1.05 / (luminance(fill) + 0.05), 4.5);
    f.overlays->pageMessages().dismiss(f.overlays->pageMessages().shown()->id);
  }
  f.overlays->showPageMessage(&f.window,
                              pageMessage(QStringLiteral("Failed"), 10s, MessageTone::error));
  ASSERT_TRUE(settled(bar));
  EXPECT_EQ(fillOf(), QColor::fromRgba(themeSchemeOf(bar).error));
  f.overlays->pageMessages().dismiss(f.overlays->pageMessages().shown()->id);

  bool ran = false;
  CommonMessage message =
      pageMessage(QStringLiteral("An unpaid order exists"), 4s, MessageTone::failure);
  message.action = MessageAction{QStringLiteral("Orders"), [&] { ran = true; }};
  f.overlays->showPageMessage(&f.window, message);
  ASSERT_TRUE(settled(bar));
  auto* action = bar.findChild<QPushButton*>(QStringLiteral("pageMessageAction"));
  ASSERT_NE(action, nullptr);
  EXPECT_TRUE(action->isVisible());
  action->click();
  EXPECT_TRUE(ran);
  EXPECT_FALSE(bar.isVisible());
}

}  // namespace
