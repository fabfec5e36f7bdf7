/*
 * Moves two children through one box by a single progress value from 0 to 1. Before the first show
 * there is no controller and progress is 0 or 1 by the flag alone; afterwards the controller
 * supplies it. Switches, resizes and animation ticks all go through place(), which sets geometry,
 * opacity, visibility and input together. The size hint blends by the same progress, so
 * updateGeometry has to tell the parent layout whenever it moves.
 */
#include "controls/slide_cross_fade.h"

#include <QGraphicsOpacityEffect>

#include "controls/cubic_curve.h"
#include "controls/widget_animation.h"

namespace {

// Draws the child at the opacity while the switch moves; at rest it paints plainly.
void fade(QWidget* child, qreal opacity, bool moving) {
  // The cast gives null both for no effect and for one of another kind; such a foreign effect is
  // left alone at rest but replaced while the switch moves.
  auto* effect = qobject_cast<QGraphicsOpacityEffect*>(child->graphicsEffect());
  if (!moving) {
    if (effect) child->setGraphicsEffect(nullptr);
    return;
  }
  if (!effect) {
    effect = new QGraphicsOpacityEffect(child);
    child->setGraphicsEffect(effect);
  }
  effect->setOpacity(opacity);
}

}  // namespace

SlideCrossFade::SlideCrossFade(QWidget* first, QWidget* second, bool showsSecond, int durationMs,
                               QWidget* parent)
    : QWidget(parent),
      first_(first),
      second_(second),
      showsSecond_(showsSecond),
      duration_(durationMs) {
  first->setParent(this);
  second->setParent(this);
  place();
}

qreal SlideCrossFade::progress() const {
  if (!controller_) return showsSecond_ ? 1.0 : 0.0;
  return controller_->progress();
}

void SlideCrossFade::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (controller_) return;
  controller_ = new WidgetAnimation(this, duration_);
  // The new controller has to agree with the progress reported without it, or a box opening on its
  // second child would jump to the first.
  if (showsSecond_) controller_->jumpTo(1);
  connect(controller_, &QVariantAnimation::valueChanged, this, [this] {
    place();
    updateGeometry();
  });
  // By now the animation no longer counts as running, so this last pass is the one that removes
  // the effects and hides the other child.
  connect(controller_, &QVariantAnimation::finished, this, [this] {
    place();
    updateGeometry();
  });
  place();
}

void SlideCrossFade::setShowsSecond(bool showsSecond) {
  if (showsSecond == showsSecond_) return;
  showsSecond_ = showsSecond;
  if (!controller_) {
    place();
    return;
  }
  // A running switch turns round where it stands.
  controller_->run(showsSecond ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
  place();
  updateGeometry();
}

void SlideCrossFade::setSecond(QWidget* second) {
  if (second == second_) return;
  // Hidden at once, since deleteLater keeps the old child alive until control returns to the event
  // loop.
  second_->hide();
  second_->deleteLater();
  second_ = second;
  // Setting a parent hides the new child; place() shows it again if it is the one to be seen.
  second->setParent(this);
  place();
  updateGeometry();
}

void SlideCrossFade::setDuration(int durationMs) {
  duration_ = durationMs;
  if (controller_) controller_->setDuration(durationMs);
}

QSize SlideCrossFade::sizeHint() const {
  const qreal t = progress();
  const QSize a = first_->sizeHint();
  const QSize b = second_->sizeHint();
  // At progress 0.25, heights of 100 and 300 give 150.
  return {qRound(a.width() + (b.width() - a.width()) * t),
          qRound(a.height() + (b.height() - a.height()) * t)};
}

void SlideCrossFade::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void SlideCrossFade::place() {
  const qreal t = progress();
  const qreal firstAnim = 1 - t;
  // Only the second child gets this extra easing, so the two do not move in lockstep.
  const qreal secondAnim = curves::easeOut().valueForProgress(t);
  const int w = width();
  auto childRect = [this, w](const QWidget* child, qreal shift) {
    const int height =
        child->hasHeightForWidth() ? child->heightForWidth(w) : child->sizeHint().height();
    return QRect(qRound(shift * w), 0, w, std::max(height, this->height()));
  };
  // In a box 400 wide at progress 0.25, the first child stands at x -100 with opacity 0.75.
  first_->setGeometry(childRect(first_, -1 + firstAnim));
  second_->setGeometry(childRect(second_, 1 - secondAnim));
  const bool moving = controller_ && controller_->isRunning();
  fade(first_, firstAnim, moving);
  fade(second_, secondAnim, moving);
  // The flag, not the progress, picks the child on top, so input goes to the new child from the
  // start of a switch.
  QWidget* shown = showsSecond_ ? second_ : first_;
  QWidget* other = showsSecond_ ? first_ : second_;
  shown->setVisible(true);
  shown->setAttribute(Qt::WA_TransparentForMouseEvents, false);
  shown->raise();
  other->setAttribute(Qt::WA_TransparentForMouseEvents, true);
  other->setVisible(moving);
}
