#include "controls/press_scale.h"

#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

#include "controls/cubic_curve.h"
#include "controls/scale_fade_effect.h"

PressScale::PressScale(QWidget* target, std::function<void()> onLongPress)
    : QObject(target),
      widget_(target),
      onLongPress_(std::move(onLongPress)),
      effect_(new ScaleFadeEffect(target)),
      animation_(new QVariantAnimation(this)),
      longPress_(new QTimer(this)) {
  target->setGraphicsEffect(effect_);
  target->installEventFilter(this);
  animation_->setDuration(200);
  animation_->setEasingCurve(curves::easeOut());
  connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    if (effect_) effect_->setScale(value.toReal());
  });
  longPress_->setSingleShot(true);
  longPress_->setInterval(QGuiApplication::styleHints()->mousePressAndHoldInterval());
  connect(longPress_, &QTimer::timeout, this, [this] {
    animateTo(1.0);
    if (onLongPress_) onLongPress_();
  });
}

bool PressScale::eventFilter(QObject* watched, QEvent* event) {
  if (watched != widget_) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      animateTo(0.95);
      longPress_->start();
      break;
    case QEvent::MouseButtonRelease:
    case QEvent::Leave:
    case QEvent::Hide:
      longPress_->stop();
      animateTo(1.0);
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void PressScale::animateTo(qreal scale) {
  if (scale == target_) return;
  target_ = scale;
  animation_->stop();
  animation_->setStartValue(effect_ ? effect_->scale() : 1.0);
  animation_->setEndValue(scale);
  animation_->start();
}
