/*
 * Turns press and release into a scale that moves between 1 and pressedScale. The animation
 * supplies only a progress, which scale() blends between from_ and target_. press starts the
 * long-press timer and release stops it; if it runs out first, the scale goes back to 1 while the
 * button is still down.
 */
#include "controls/press_scale_animation.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QWidget>

#include "controls/cubic_curve.h"
#include "controls/widget_animation.h"

PressScaleAnimation::PressScaleAnimation(QWidget* widget, std::function<void()> onLongPress)
    : QObject(widget),
      onLongPress_(std::move(onLongPress)),
      animation_(new WidgetAnimation(widget, 200, curves::easeOut())) {
  animation_->setParent(this);
  animation_->jumpTo(1);
  connect(animation_, &QVariantAnimation::valueChanged, this, &PressScaleAnimation::changed);
  longPress_.setSingleShot(true);
  longPress_.setInterval(QGuiApplication::styleHints()->mousePressAndHoldInterval());
  connect(&longPress_, &QTimer::timeout, this, [this] {
    longPressed_ = true;
    animateTo(1.0);
    if (onLongPress_) onLongPress_();
  });
}

void PressScaleAnimation::press() {
  longPressed_ = false;
  longPress_.start();
  animateTo(pressedScale);
}

void PressScaleAnimation::release() {
  longPress_.stop();
  animateTo(1.0);
}

qreal PressScaleAnimation::scale() const {
  return from_ + (target_ - from_) * animation_->progress();
}

void PressScaleAnimation::animateTo(qreal scale) {
  if (scale == target_) return;
  // Read before target_ changes: a press turned back at progress 0.5 continues from 0.975 instead
  // of jumping to 0.95.
  from_ = this->scale();
  target_ = scale;
  animation_->stop();
  animation_->run();
}
