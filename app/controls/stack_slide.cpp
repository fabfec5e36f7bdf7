#include "controls/stack_slide.h"

#include <QStackedWidget>

#include "controls/cubic_curve.h"
#include "controls/private/stack_slide_effect.h"
#include "controls/widget_animation.h"

StackSlide::StackSlide(QStackedWidget* stack)
    : QObject(stack),
      stack_(stack),
      animation_(new WidgetAnimation(stack, durationMs, curves::easeOut())) {
  connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    if (effect_) effect_->setProgress(value.toReal());
  });
  connect(animation_, &QAbstractAnimation::finished, this, &StackSlide::finish);
}

void StackSlide::show(QWidget* page, bool animate, bool forward) {
  if (page == stack_->currentWidget()) return;
  if (animation_->isRunning()) animation_->jumpTo(1);
  finish();
  QWidget* leaving = stack_->currentWidget();
  const bool slides = animate && leaving && leaving != page &&
                      stack_->graphicsEffect() == nullptr && WidgetAnimation::inSight(*stack_);
  if (!slides) {
    stack_->setCurrentWidget(page);
    return;
  }
  effect_ = new StackSlideEffect(leaving->grab(), forward, stack_);
  effect_->setProgress(0);
  stack_->setGraphicsEffect(effect_);
  stack_->setCurrentWidget(page);
  animation_->run();
}

bool StackSlide::isRunning() const { return animation_->isRunning(); }

qreal StackSlide::progress() const { return isRunning() ? animation_->progress() : 1.0; }

void StackSlide::finish() {
  if (effect_ && stack_->graphicsEffect() == effect_) stack_->setGraphicsEffect(nullptr);
}
