/*
 * Watches the control's show and hide events through an event filter and runs the matching steps,
 * leaving the events themselves to go on to the control.
 */
#include "controls/control_lifecycle.h"

#include <QEvent>
#include <QTimer>

ControlLifecycle::ControlLifecycle(QWidget& control, Steps steps)
    : control_(control), steps_(std::move(steps)) {
  control_.installEventFilter(this);
}

ControlLifecycle::~ControlLifecycle() {
  control_.removeEventFilter(this);
  // Timers are children, deleted only after this body ends, so they are stopped first; no timer or
  // subscription is active when the removed step runs.
  for (QTimer* timer : findChildren<QTimer*>(Qt::FindDirectChildrenOnly)) timer->stop();
  subscriptions_.clear();
  if (steps_.removed) steps_.removed();
}

QTimer* ControlLifecycle::timer(int intervalMs, bool singleShot) {
  auto* timer = new QTimer(this);
  timer->setInterval(intervalMs);
  timer->setSingleShot(singleShot);
  return timer;
}

void ControlLifecycle::keep(Subscription subscription) {
  subscriptions_.push_back(std::move(subscription));
}

void ControlLifecycle::afterNextFrame(std::function<void()> step) {
  // With this object as context, Qt drops the call if it is destroyed first.
  QTimer::singleShot(0, this, std::move(step));
}

bool ControlLifecycle::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &control_) {
    if (event->type() == QEvent::Show) {
      if (!firstShownDone_) {
        // Set before the step runs, so a show event raised within it counts as a later one.
        firstShownDone_ = true;
        if (steps_.firstShown) steps_.firstShown();
        if (steps_.afterFirstFrame) afterNextFrame(steps_.afterFirstFrame);
      } else if (steps_.shown) {
        steps_.shown();
      }
    } else if (event->type() == QEvent::Hide && steps_.hidden) {
      steps_.hidden();
    }
  }
  return QObject::eventFilter(watched, event);
}
