#include "controls/slide_cross_fade.h"

#include <QGraphicsOpacityEffect>
#include <QVariantAnimation>

#include "controls/cubic_curve.h"

SlideCrossFade::SlideCrossFade(QWidget* first, QWidget* second, bool showsSecond, int durationMs,
                               QWidget* parent)
    : QWidget(parent),
      first_(first),
      second_(second),
      firstOpacity_(new QGraphicsOpacityEffect(first)),
      secondOpacity_(new QGraphicsOpacityEffect(second)),
      showsSecond_(showsSecond),
      duration_(durationMs) {
  first->setParent(this);
  second->setParent(this);
  first->setGraphicsEffect(firstOpacity_);
  second->setGraphicsEffect(secondOpacity_);
  place();
}

qreal SlideCrossFade::progress() const {
  if (!controller_) return showsSecond_ ? 1.0 : 0.0;
  return controller_->currentValue().toReal();
}

void SlideCrossFade::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (controller_) return;
  controller_ = new QVariantAnimation(this);
  controller_->setDuration(duration_);
  controller_->setStartValue(0.0);
  controller_->setEndValue(1.0);
  if (showsSecond_) controller_->setCurrentTime(duration_);
  connect(controller_, &QVariantAnimation::valueChanged, this, [this] {
    place();
    updateGeometry();
  });
  connect(controller_, &QVariantAnimation::finished, this, &SlideCrossFade::place);
  place();
}

void SlideCrossFade::setShowsSecond(bool showsSecond) {
  if (showsSecond == showsSecond_) return;
  showsSecond_ = showsSecond;
  if (!controller_) {
    place();
    return;
  }
  const auto direction = showsSecond ? QAbstractAnimation::Forward : QAbstractAnimation::Backward;
  // A running switch turns round where it stands.
  controller_->setDirection(direction);
  if (controller_->state() != QAbstractAnimation::Running) controller_->start();
  place();
}

void SlideCrossFade::setDuration(int durationMs) {
  duration_ = durationMs;
  if (controller_) controller_->setDuration(durationMs);
}

QSize SlideCrossFade::sizeHint() const {
  const qreal t = progress();
  const QSize a = first_->sizeHint();
  const QSize b = second_->sizeHint();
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
  const qreal secondAnim = curves::easeOut().valueForProgress(t);
  const int w = width();
  auto childRect = [this, w](const QWidget* child, qreal shift) {
    const int height =
        child->hasHeightForWidth() ? child->heightForWidth(w) : child->sizeHint().height();
    return QRect(qRound(shift * w), 0, w, std::max(height, this->height()));
  };
  first_->setGeometry(childRect(first_, -1 + firstAnim));
  second_->setGeometry(childRect(second_, 1 - secondAnim));
  firstOpacity_->setOpacity(firstAnim);
  secondOpacity_->setOpacity(secondAnim);
  const bool moving = controller_ && controller_->state() == QAbstractAnimation::Running;
  QWidget* shown = showsSecond_ ? second_ : first_;
  QWidget* other = showsSecond_ ? first_ : second_;
  shown->setVisible(true);
  shown->setAttribute(Qt::WA_TransparentForMouseEvents, false);
  shown->raise();
  other->setAttribute(Qt::WA_TransparentForMouseEvents, true);
  other->setVisible(moving);
}
