/*
 * Builds the window the overlay tests run in: the view size is set before the host and navigator
 * are made, and the window is shown last and given time to become active, which focus and key
 * tests need.
 */
#include "overlay_fixture.h"

#include <QTest>

#include "controls/overlay_route.h"
#include "model/runtime_providers.h"

OverlayFixture::OverlayFixture(int width, int height) : route(new QWidget(&window)) {
  container.setStartValue(viewSizeProvider, Size{double(width), double(height)});
  window.resize(width, height);
  route->setGeometry(window.rect());
  overlays = new OverlayHost(&window, container);
  navigator = new Navigator(*overlays);
  window.show();
  window.activateWindow();
  [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&window);
}

QWidget* OverlayFixture::topContent() const {
  OverlayRoute* top = overlays->topRoute();
  return top ? top->content() : nullptr;
}

void OverlayFixture::pressEscape() {
  // Keys go to the focused widget, as from a real keyboard, and to the window when nothing has the
  // focus.
  QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
  QTest::keyClick(target, Qt::Key_Escape);
}
