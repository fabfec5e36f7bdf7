#include "controls/entrance_animation.h"

#include <QEvent>
#include <QVariantAnimation>
#include <QWidget>
#include <algorithm>

#include "controls/cubic_curve.h"
#include "controls/scale_fade_effect.h"

EntranceAnimation::EntranceAnimation(QWidget* target) : QObject(target), target_(target) {
  target->installEventFilter(this);
}

qreal EntranceAnimation::opacityAt(qreal t) { return std::clamp(t / 0.3, 0.0, 1.0); }

qreal EntranceAnimation::scaleAt(qreal t) {
  return 0.7 + 0.3 * curves::decelerate().valueForProgress(t);
}

bool EntranceAnimation::eventFilter(QObject* watched, QEvent* event) {
  if (watched == target_ && event->type() == QEvent::Show && !animation_) start();
  return QObject::eventFilter(watched, event);
}

void EntranceAnimation::start() {
  effect_ = new ScaleFadeEffect(target_);
  target_->setGraphicsEffect(effect_);
  animation_ = new QVariantAnimation(this);
  animation_->setDuration(300);
  animation_->setEasingCurve(curves::easeInOut());
  animation_->setStartValue(0.0);
  animation_->setEndValue(1.0);
  auto apply = [this](const QVariant& value) {
    if (!effect_) return;
    effect_->setOpacity(opacityAt(value.toReal()));
    effect_->setScale(scaleAt(value.toReal()));
  };
  apply(0.0);
  connect(animation_, &QVariantAnimation::valueChanged, this, apply);
  connect(animation_, &QVariantAnimation::finished, this, [this] {
    // Drawn plainly again: the effect would keep redrawing the widget through a pixmap.
    if (effect_ && target_->graphicsEffect() == effect_) target_->setGraphicsEffect(nullptr);
  });
  animation_->start();
}
