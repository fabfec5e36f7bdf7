/*
 * Swaps children by running one animation per change, which drives the incoming child's
 * ScaleFadeEffect from 0 to 1 and the outgoing one's from 1 to 0. The outgoing child stays in
 * leaving_ until its animation ends, so it still counts for size and placement, and is then
 * deleted. Children are held through QPointer, since one may be destroyed elsewhere while its
 * animation runs.
 */
#include "controls/animated_switcher.h"

#include <QStyle>
#include <algorithm>

#include "controls/cubic_curve.h"
#include "controls/scale_fade_effect.h"
#include "controls/widget_animation.h"

AnimatedSwitcher::AnimatedSwitcher(Kind kind, Qt::Alignment alignment, QWidget* parent)
    : QWidget(parent), kind_(kind), alignment_(alignment) {}

AnimatedSwitcher* AnimatedSwitcher::fadeBox(QWidget* parent) {
  return new AnimatedSwitcher(Kind::fadeThrough, Qt::AlignLeft | Qt::AlignVCenter, parent);
}

AnimatedSwitcher* AnimatedSwitcher::scaleFadeSwitcher(QWidget* parent) {
  return new AnimatedSwitcher(Kind::scaleFade, Qt::AlignCenter, parent);
}

AnimatedSwitcher* AnimatedSwitcher::floatingActionSwitcher(QWidget* parent) {
  return new AnimatedSwitcher(Kind::floatingAction, Qt::AlignLeft | Qt::AlignVCenter, parent);
}

void AnimatedSwitcher::setChild(QWidget* child) {
  if (child == current_) return;
  QPointer<QWidget> outgoing = current_;
  current_ = child;
  if (child) {
    child->setParent(this);
    child->setGraphicsEffect(new ScaleFadeEffect(child));
    // Sets the starting look before the child is shown, so it doesn't flash up at full size and
    // opacity.
    apply(child, 0, true);
    place(child);
    child->show();
    child->raise();
  }
  if (outgoing) {
    // A child on its way out must no longer take clicks, though it is still visible.
    outgoing->setAttribute(Qt::WA_TransparentForMouseEvents);
    leaving_.append(outgoing);
  }
  // Each change has its own animation, so a quick second change doesn't cut short the removal of
  // the first child.
  auto* animation = new WidgetAnimation(this, switchMs);
  const QPointer<QWidget> incoming(child);
  connect(animation, &QVariantAnimation::valueChanged, this,
          [this, incoming, outgoing](const QVariant& value) {
            const qreal t = value.toReal();
            if (incoming) apply(incoming, t, true);
            if (outgoing) apply(outgoing, 1 - t, false);
          });
  connect(animation, &QVariantAnimation::finished, this, [this, animation, incoming, outgoing] {
    // Once in place the child paints directly again; Qt deletes the effect when it is taken off.
    if (incoming) incoming->setGraphicsEffect(nullptr);
    if (outgoing) {
      leaving_.removeAll(outgoing);
      outgoing->deleteLater();
    }
    animation->deleteLater();
  });
  animation->run();
  updateGeometry();
}

qreal AnimatedSwitcher::fadeThroughOpacity(qreal value) {
  // The first half maps to 0 and the second to the whole range: 0.4 gives 0, 0.75 gives 0.5.
  return std::clamp(value * 2 - 1, 0.0, 1.0);
}

void AnimatedSwitcher::apply(QWidget* child, qreal value, bool entering) const {
  auto* effect = qobject_cast<ScaleFadeEffect*>(child->graphicsEffect());
  if (!effect) return;
  switch (kind_) {
    case Kind::fadeThrough:
      effect->setOpacity(fadeThroughOpacity(value));
      break;
    case Kind::scaleFade: {
      // The curves swap for a leaving child because its value runs backwards, from 1 to 0. At a =
      // 0.5 the child has 0.9 of a turn, opacity 0.8 and half its size.
      const qreal a = entering ? curves::easeOutBack().valueForProgress(value)
                               : curves::easeInBack().valueForProgress(value);
      effect->setTurns(0.8 + 0.2 * a);
      effect->setOpacity(0.6 + 0.4 * a);
      // The ease-in-back curve dips below 0 near its start, and a negative scale would mirror the
      // child.
      effect->setScale(std::max(0.0, a));
      break;
    }
    case Kind::floatingAction: {
      const qreal a = entering ? curves::easeInBack().valueForProgress(value)
                               : curves::easeOutBack().valueForProgress(value);
      effect->setOpacity(a);
      // Here a = 0.5 gives a scale of 0.7, and the child never starts from nothing as in
      // scaleFade.
      effect->setScale(0.4 + 0.6 * a);
      break;
    }
  }
}

QSize AnimatedSwitcher::sizeHint() const {
  QSize size = current_ ? current_->sizeHint() : QSize(0, 0);
  // Takes the larger of each dimension, so the box doesn't shrink below a child that is still
  // leaving.
  for (const QPointer<QWidget>& child : leaving_) {
    if (child) size = size.expandedTo(child->sizeHint());
  }
  return size;
}

void AnimatedSwitcher::place(QWidget* child) const {
  // The minimum size is applied last and wins: a child may stick out of a box that is too small
  // for it.
  const QSize size = child->sizeHint().boundedTo(this->size()).expandedTo(child->minimumSize());
  child->setGeometry(QStyle::alignedRect(layoutDirection(), alignment_, size, rect()));
}

void AnimatedSwitcher::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (current_) place(current_);
  for (const QPointer<QWidget>& child : leaving_) {
    if (child) place(child);
  }
}
