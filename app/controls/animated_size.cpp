/*
 * Eases the box's height between two stored values as the child's layout requests come in; each
 * animation step announces a new size hint and lays the child out again.
 */
#include "controls/animated_size.h"

#include <QEvent>

#include "controls/widget_animation.h"

AnimatedSize::AnimatedSize(QWidget* child, int durationMs, const QEasingCurve& curve,
                           QWidget* parent)
    : QWidget(parent), child_(child), animation_(new WidgetAnimation(this, durationMs, curve)) {
  child->setParent(this);
  from_ = to_ = childHeight();
  // Starts at the end of the animation, so the first height is shown at once.
  animation_->jumpTo(1);
  connect(animation_, &QVariantAnimation::valueChanged, this, [this] {
    updateGeometry();
    place();
  });
}

int AnimatedSize::childHeight() const {
  // Before the first layout there is no width yet, so the child's preferred one stands in.
  const int width = this->width() > 0 ? this->width() : child_->sizeHint().width();
  return child_->hasHeightForWidth() ? child_->heightForWidth(width) : child_->sizeHint().height();
}

int AnimatedSize::shownHeight() const {
  return qRound(from_ + (to_ - from_) * animation_->progress());
}

QSize AnimatedSize::sizeHint() const { return {child_->sizeHint().width(), shownHeight()}; }

QSize AnimatedSize::minimumSizeHint() const {
  return {child_->minimumSizeHint().width(), shownHeight()};
}

bool AnimatedSize::event(QEvent* event) {
  if (event->type() == QEvent::LayoutRequest) follow();
  return QWidget::event(event);
}

void AnimatedSize::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void AnimatedSize::follow() {
  const int height = childHeight();
  // Layout requests also come without a height change; returning here keeps a running animation
  // from starting over.
  if (height == to_) return;
  // Must precede the change of to_: halfway from 100 to 200, the new run starts at 150 without a
  // jump.
  from_ = shownHeight();
  to_ = height;
  animation_->stop();
  animation_->run();
  updateGeometry();
  place();
}

void AnimatedSize::place() { child_->setGeometry(0, 0, width(), std::max(to_, shownHeight())); }
