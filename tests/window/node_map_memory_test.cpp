#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "pages/proxy/node_map_view.h"
#include "test_support.h"

using namespace std::chrono_literals;

namespace {

QImage screenPicture(QWidget& window) {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The map frees its layer once it rests; a later repaint of one corner draws that corner from
// the tiles again and leaves the rest of the window as it was.
TEST(NodeMapMemory, ARepaintAfterTheMapRestedShowsTheSameMap) {
  NodeMapView view(NodeMapOptions{});
  view.resize(640, 420);
  view.show();
  ASSERT_TRUE(waitUntil([&] { return view.windowHandle() && view.windowHandle()->isExposed(); }));
  ASSERT_TRUE(waitUntil([&] { return !view.tilesPending(); }));
  spinFor(300ms);
  const QImage before = screenPicture(view);
  spinFor(1500ms);
  view.update(QRect(20, 20, 120, 90));
  spinFor(300ms);
  const QImage after = screenPicture(view);
  ASSERT_EQ(before.size(), after.size());
  EXPECT_EQ(before, after);
}

}  // namespace
