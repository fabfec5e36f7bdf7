#include <gtest/gtest.h>
#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include "test_support.h"

namespace {

// The suite's own ground: widgets here are mapped by an X server and painted by the xcb
// platform, so what lies under a point and what a grab shows are what a person would see.
TEST(RealWindow, PaintsAndHitTestsTheTopmostChild) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
  QWidget window;
  window.resize(400, 300);
  window.setAutoFillBackground(true);
  window.setPalette(QPalette(Qt::white));
  QWidget below(&window);
  below.setGeometry(0, 0, 400, 300);
  below.setAutoFillBackground(true);
  below.setPalette(QPalette(Qt::red));
  QWidget above(&window);
  above.setGeometry(100, 100, 200, 100);
  above.setAutoFillBackground(true);
  above.setPalette(QPalette(Qt::blue));
  window.show();
  ASSERT_TRUE(waitUntil([&] { return window.isVisible() && window.windowHandle()->isExposed(); }));

  const QPoint centre = window.mapToGlobal(QPoint(200, 150));
  EXPECT_TRUE(waitUntil([&] { return QApplication::widgetAt(centre) == &above; }));
  const QImage picture = window.grab().toImage();
  EXPECT_EQ(picture.pixelColor(200, 150), QColor(Qt::blue));
  EXPECT_EQ(picture.pixelColor(20, 20), QColor(Qt::red));
}

}  // namespace
