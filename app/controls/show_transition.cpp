/*
 * Watches the target through an event filter and, at its first show event, puts a graphics effect
 * on it and drives that effect's look from an animation. The animation's existence marks the
 * transition as played, so later show events start nothing.
 */
#include "controls/show_transition.h"

#include <QEvent>
#include <QWidget>

#include "controls/scale_fade_effect.h"
#include "controls/widget_animation.h"

ShowTransition::ShowTransition(QWidget* target, int durationMs, const QEasingCurve& curve,
                               Look look)
    : QObject(target),
      target_(target),
      duration_(durationMs),
      curve_(curve),
      look_(std::move(look)) {
  target->installEventFilter(this);
}

bool ShowTransition::eventFilter(QObject* watched, QEvent* event) {
  if (watched == target_ && event->type() == QEvent::Show && !animation_) start();
  return QObject::eventFilter(watched, event);
}

void ShowTransition::start() {
  effect_ = new ScaleFadeEffect(target_);
  target_->setGraphicsEffect(effect_);
  animation_ = new WidgetAnimation(target_, duration_, curve_);
  auto apply = [this](const QVariant& value) {
    // The widget owns its effect and deletes it when another is set; the QPointer then reads null
    // and the remaining ticks do nothing.
    if (effect_) look_(*effect_, value.toReal());
  };
  // The look for 0 is set before the animation runs, so the widget is not first painted in its
  // plain state.
  apply(0.0);
  connect(animation_, &QVariantAnimation::valueChanged, this, apply);
  connect(animation_, &QVariantAnimation::finished, this, [this] {
    // Drawn plainly again: the effect would keep redrawing the widget through a pixmap.
    if (effect_ && target_->graphicsEffect() == effect_) target_->setGraphicsEffect(nullptr);
  });
  animation_->run();
}
