/*
 * Paints pictures of two pages edge to edge over the stack and shifts them together as setProgress
 * advances.
 */
#include "controls/private/stack_slide_cover.h"

#include <QPainter>

#include "controls/theme.h"

StackSlideCover::StackSlideCover(QPixmap leaving, QPixmap coming, bool forward, QWidget* stack)
    : QWidget(stack), leaving_(std::move(leaving)), coming_(std::move(coming)), forward_(forward) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setGeometry(stack->rect());
}

void StackSlideCover::setProgress(qreal t) {
  t_ = t;
  update();
}

void StackSlideCover::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const qreal side = forward_ ? 1 : -1;
  const qreal travel = width();
  // WA_OpaquePaintEvent tells Qt not to erase the background, so the whole area is filled here
  // first.
  painter.fillRect(rect(), QColor::fromRgba(themeSchemeOf(*this).surface));
  painter.drawPixmap(QPointF(-side * t_ * travel, 0), leaving_);
  painter.drawPixmap(QPointF(side * (1 - t_) * travel, 0), coming_);
}
