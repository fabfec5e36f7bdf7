/*
 * Drives the Qt event loop for tests, sends wheel input and builds paths into the source tree.
 */
#include "test_support.h"

#include <QApplication>
#include <QThread>
#include <QWheelEvent>
#include <QWidget>

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  QElapsedTimer timer;
  timer.start();
  // The condition is tested before the clock, so one that already holds succeeds even with a
  // timeout of zero.
  while (!condition()) {
    if (timer.elapsed() > timeout.count()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  return true;
}

void turnWheel(QWidget& widget, const QPoint& at, int notches) {
  QWidget* window = widget.window();
  const QPoint inWindow = widget.mapTo(window, at);
  QWidget* target = window->childAt(inWindow);
  if (!target) target = window;
  // Qt passes a wheel on to the parents only when it comes from the window system.
  for (QWidget* w = target; w; w = w->parentWidget()) {
    const QPointF local = w->mapFrom(window, inWindow);
    // Qt counts 120 units per wheel notch, so 2 notches give 240 and -1 gives -120. Each parent
    // gets a new event because the position is relative to its receiver.
    QWheelEvent event(local, w->mapToGlobal(local), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
    if (QApplication::sendEvent(w, &event) && event.isAccepted()) return;
    // Propagation ends at a window or at a widget that keeps mouse events from its parents.
    if (w->isWindow() || w->testAttribute(Qt::WA_NoMousePropagation)) return;
  }
}

void spinFor(std::chrono::milliseconds duration) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < duration.count()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
}

QString testDataPath(const QString& name) {
  return QStringLiteral(QUORVANE_TEST_DATA_DIR "/") + name;
}

QString sourcePath(const QString& name) { return QStringLiteral(QUORVANE_SOURCE_DIR "/") + name; }
