#include <gtest/gtest.h>

#include <QApplication>
#include <QFutureInterface>
#include <QListView>
#include <QScrollBar>
#include <QStringListModel>
#include <QWheelEvent>

#include "controls/pull_to_refresh.h"
#include "controls/refresh_indicator.h"
#include "controls/refresh_pull.h"
#include "test_support.h"

namespace {

// A list of 40 rows in a shown window whose refresh runs until the test ends it.
class PullList {
 public:
  PullList() {
    QStringList rows;
    for (int i = 0; i < 40; ++i) rows << QStringLiteral("Row %1").arg(i);
    model.setStringList(rows);
    list.setModel(&model);
    list.resize(300, 400);
    pull = new PullToRefresh(list, [this]() -> QCoro::Task<> {
      ++refreshes;
      pending = QFutureInterface<void>();
      pending.reportStarted();
      co_await pending.future();
    });
    list.show();
  }

  // Wheel steps up (positive) or down, with a pixel delta instead when given (a touchpad).
  void wheel(int steps, Qt::ScrollPhase phase = Qt::NoScrollPhase, int pixels = 0) {
    const QPointF at(150, 100);
    QWheelEvent event(at, list.viewport()->mapToGlobal(at), QPoint(0, pixels),
                      QPoint(0, 120 * steps), Qt::NoButton, {}, phase, false);
    QApplication::sendEvent(list.viewport(), &event);
  }

  void endRefresh() { pending.reportFinished(); }

  QStringListModel model;
  QListView list;
  PullToRefresh* pull;
  QFutureInterface<void> pending;
  int refreshes = 0;
};

}  // namespace

// Pulled past a quarter of the list's height at its top, the list refreshes once the wheel
// rests; the indicator turns until the refresh ends and then goes. A shorter pull, or one taken
// back by scrolling down, only shows the indicator and takes it back.
TEST(PullToRefresh, AWheelOverscrollAtTheTopRefreshesTheList) {
  PullList f;
  RefreshIndicator* indicator = f.pull->indicator();
  f.wheel(1);
  EXPECT_TRUE(indicator->isVisible());
  EXPECT_FALSE(f.pull->pull().isArmed());
  ASSERT_TRUE(waitUntil([&] { return !indicator->isVisible(); }));
  EXPECT_EQ(f.refreshes, 0);

  f.wheel(2);
  f.wheel(-2);
  EXPECT_EQ(f.pull->pull().phase(), RefreshPull::Phase::idle);
  EXPECT_EQ(f.list.verticalScrollBar()->value(), 0);
  spinFor(2 * std::chrono::milliseconds(PullToRefresh::letGoMs));
  EXPECT_EQ(f.refreshes, 0);

  f.wheel(1);
  f.wheel(2);
  EXPECT_TRUE(f.pull->pull().isArmed());
  ASSERT_TRUE(waitUntil([&] { return f.refreshes == 1; }));
  EXPECT_TRUE(indicator->isTurning());
  ASSERT_TRUE(waitUntil([&] { return indicator->discTop() == RefreshIndicator::restOffset; }));
  // No second refresh while one runs.
  f.wheel(3);
  spinFor(2 * std::chrono::milliseconds(PullToRefresh::letGoMs));
  EXPECT_EQ(f.refreshes, 1);
  f.endRefresh();
  ASSERT_TRUE(waitUntil([&] { return !indicator->isVisible(); }));
  EXPECT_FALSE(f.pull->isRefreshing());
}

// A touchpad pulls by its pixels and lets go at the scroll's end, without a pause.
TEST(PullToRefresh, ATouchpadLetsGoAtTheEndOfItsScroll) {
  PullList f;
  f.wheel(0, Qt::ScrollUpdate, 80);
  f.wheel(0, Qt::ScrollUpdate, 60);
  EXPECT_EQ(f.refreshes, 0);
  f.wheel(0, Qt::ScrollEnd, 0);
  EXPECT_EQ(f.refreshes, 1);
  f.endRefresh();
}

// A scroll that runs up into the top does not pull on; once the wheel has rested, it does. A
// list scrolled down scrolls as before.
TEST(PullToRefresh, AScrollUpIntoTheTopDoesNotPullUntilItRests) {
  PullList f;
  QScrollBar* bar = f.list.verticalScrollBar();
  bar->setValue(bar->maximum() / 4);
  for (int i = 0; i < 30; ++i) f.wheel(1);
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EQ(f.pull->pull().phase(), RefreshPull::Phase::idle);
  EXPECT_FALSE(f.pull->indicator()->isVisible());
  spinFor(2 * std::chrono::milliseconds(PullToRefresh::letGoMs));
  EXPECT_EQ(f.refreshes, 0);

  f.wheel(3);
  ASSERT_TRUE(waitUntil([&] { return f.refreshes == 1; }));
  f.endRefresh();
  f.wheel(-2);
  EXPECT_GT(bar->value(), 0);
}
