/*
 * Draws the effect's source beside a stored picture of the old page, both shifted by the progress.
 */
#include "controls/private/stack_slide_effect.h"

#include <QPainter>

StackSlideEffect::StackSlideEffect(QPixmap leaving, bool forward, QObject* parent)
    : QGraphicsEffect(parent), leaving_(std::move(leaving)), forward_(forward) {}

void StackSlideEffect::setProgress(qreal t) {
  t_ = t;
  update();
}

void StackSlideEffect::draw(QPainter* painter) {
  QPoint offset;
  const QPixmap coming = sourcePixmap(Qt::LogicalCoordinates, &offset);
  const qreal width = coming.deviceIndependentSize().width();
  const qreal side = forward_ ? 1 : -1;
  // Backward, 300 wide and t_ at 0.5, the old page is shifted by 150 and the new one by -150.
  painter->drawPixmap(QPointF(offset) + QPointF(-side * t_ * width, 0), leaving_);
  painter->drawPixmap(QPointF(offset) + QPointF(side * (1 - t_) * width, 0), coming);
}
