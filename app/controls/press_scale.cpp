/*
 * Feeds a widget's mouse events into a PressScaleAnimation and the resulting scale into a graphics
 * effect on that widget. The event filter only listens and does not consume the events.
 */
#include "controls/press_scale.h"

#include <QEvent>
#include <QWidget>

#include "controls/press_scale_animation.h"
#include "controls/scale_fade_effect.h"

PressScale::PressScale(QWidget* target, std::function<void()> onLongPress)
    : QObject(target),
      widget_(target),
      animation_(new PressScaleAnimation(target, std::move(onLongPress))),
      effect_(new ScaleFadeEffect(target)) {
  animation_->setParent(this);
  target->setGraphicsEffect(effect_);
  target->installEventFilter(this);
  connect(animation_, &PressScaleAnimation::changed, this, [this] {
    // The widget owns its graphics effect and deletes it when another is set, hence the check.
    if (effect_) effect_->setScale(animation_->scale());
  });
}

qreal PressScale::scale() const { return animation_->target(); }

bool PressScale::eventFilter(QObject* watched, QEvent* event) {
  if (watched != widget_) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      animation_->press();
      break;
    case QEvent::MouseButtonRelease:
    // Leave and Hide end the press as well, since the release may then not reach the widget.
    case QEvent::Leave:
    case QEvent::Hide:
      animation_->release();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}
