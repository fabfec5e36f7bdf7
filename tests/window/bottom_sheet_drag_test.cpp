#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include "app_window_fixture.h"
#include "controls/overlay_route.h"
#include "pages/proxy/feature_panel.h"
#include "shell/app_root.h"
#include "test_support.h"

namespace {

using namespace std::chrono_literals;

// One drag of a bottom sheet's handle: how far down (a share of the sheet's height), in how many
// moves, how many milliseconds apart (the events' own times), and a rest before letting go.
struct SheetDragCase {
  const char* name;
  double share;
  int moves;
  int moveMs;
  int restMs;
  bool closes;
};

void PrintTo(const SheetDragCase& drag, std::ostream* out) { *out << drag.name; }

class BottomSheetDrag : public AppWindowTest, public testing::WithParamInterface<SheetDragCase> {};

// On the narrow layout the feature sheet is a bottom sheet: it follows its handle down while
// dragged; let go with more than half of it in place it springs back, with less it closes, and
// a quick flick down closes it from anywhere.
TEST_P(BottomSheetDrag, FollowsItsHandleAndClosesAsTheDragSays) {
  const SheetDragCase drag = GetParam();
  openHome(QSize(420, 760));
  ASSERT_TRUE(click(QStringLiteral("featureButton")));
  OverlayRoute* sheet = nullptr;
  ASSERT_NE(waitForRoute<FeaturePanel>(nullptr, &sheet), nullptr);
  ASSERT_EQ(sheet->kind(), RouteKind::bottomSheet);
  const QPointer<OverlayRoute> route(sheet);
  ASSERT_TRUE(waitUntil([&] { return !route->isEntering(); }));
  const QPointer<QWidget> content = route->content();
  const QRect rest = content->geometry();
  QWidget* handle = shown(QStringLiteral("sheetDragHandle"), content);
  ASSERT_NE(handle, nullptr);

  QWindow* window = this->window().windowHandle();
  const QPoint grip = inWindow(*handle, handle->rect().center());
  const int distance = int(rest.height() * drag.share);
  QTest::mousePress(window, Qt::LeftButton, {}, grip);
  for (int step = 1; step <= drag.moves; ++step)
    QTest::mouseMove(window, grip + QPoint(0, distance * step / drag.moves), drag.moveMs);
  // The sheet follows the pointer and the dimming fades with it.
  EXPECT_EQ(content->geometry().top(), rest.top() + distance);
  QTest::mouseRelease(window, Qt::LeftButton, {}, grip + QPoint(0, distance), drag.restMs);

  if (drag.closes) {
    EXPECT_TRUE(waitUntil([&] { return topRoute() == nullptr && !route; }));
    return;
  }
  EXPECT_TRUE(waitUntil([&] { return content && content->geometry() == rest; }));
  EXPECT_EQ(topRoute(), route.data());
  EXPECT_FALSE(route->isClosed());
}

INSTANTIATE_TEST_SUITE_P(Drags, BottomSheetDrag,
                         testing::Values(SheetDragCase{"slowAndShort", 0.3, 6, 40, 200, false},
                                         SheetDragCase{"slowPastHalf", 0.6, 12, 40, 200, true},
                                         SheetDragCase{"quickFlick", 0.2, 3, 10, 0, true}),
                         [](const testing::TestParamInfo<SheetDragCase>& info) {
                           return info.param.name;
                         });

}  // namespace
