/*
 * Drives a value between 0 and 1 and cuts the run short once nobody can see it. `run` starts or
 * turns the animation, then either finishes it or watches the window, whose events may finish it
 * later.
 */
#include "controls/widget_animation.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

WidgetAnimation::WidgetAnimation(QWidget* widget, int durationMs, QEasingCurve curve)
    : QVariantAnimation(widget), widget_(widget) {
  setDuration(durationMs);
  setEasingCurve(curve);
  setStartValue(0.0);
  setEndValue(1.0);
}

bool WidgetAnimation::inSight(const QWidget& widget) {
  const QWidget* window = widget.window();
  if (!window->isVisible()) return false;
  // Minimised, a window is out of sight once the window system took it off the screen.
  const QWindow* handle = window->windowHandle();
  return !window->isMinimized() || (handle && handle->isExposed());
}

void WidgetAnimation::run(Direction direction) {
  setDirection(direction);
  // Started even when out of sight, because `finishNow` reports finished only from a running
  // animation. Restarting a running one would lose its position.
  if (state() != Running) start();
  if (!widget_ || !inSight(*widget_)) {
    finishNow();
    return;
  }
  watchWindow();
}

// Stopped first, so that reaching the end does not emit `finished`. The direction is set to match
// the end chosen.
void WidgetAnimation::jumpTo(qreal end) {
  stop();
  setDirection(end >= 1 ? Forward : Backward);
  setCurrentTime(end >= 1 ? duration() : 0);
}

void WidgetAnimation::finishNow() {
  // At the end while running: the animation stops there and reports finished.
  setCurrentTime(direction() == Forward ? duration() : 0);
}

// The widget may have moved to another window since the last run, so the filter follows it and
// sits on one window at a time.
void WidgetAnimation::watchWindow() {
  QWidget* window = widget_->window();
  if (window == window_) return;
  if (window_) window_->removeEventFilter(this);
  window_ = window;
  window->installEventFilter(this);
}

bool WidgetAnimation::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == window_ && state() == Running &&
      (type == QEvent::Hide || type == QEvent::WindowStateChange) && widget_ && !inSight(*widget_))
    finishNow();
  return QVariantAnimation::eventFilter(watched, event);
}
