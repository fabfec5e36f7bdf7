/*
 * Paints a three-quarter arc whose angle a timer moves on, with the timer started and stopped by
 * the show and hide events.
 */
#include "pages/account/progress_ring.h"

#include <QPainter>

#include "controls/theme.h"

ProgressRing::ProgressRing(int diameter, qreal stroke, QWidget* parent)
    : QWidget(parent), stroke_(stroke) {
  setFixedSize(diameter, diameter);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  timer_.setInterval(16);
  connect(&timer_, &QTimer::timeout, this, [this] {
    // Six degrees every 16 ms make a full turn in 60 ticks, about a second.
    angle_ = (angle_ + 6) % 360;
    update();
  });
}

void ProgressRing::setColor(std::optional<QColor> color) {
  color_ = color;
  update();
}

void ProgressRing::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor color = color_.value_or(QColor::fromRgba(themeSchemeOf(*this).onPrimary));
  QPen pen(color, stroke_);
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  // Half the pen lies outside its path; a stroke of 3 gives 2.5.
  const qreal inset = stroke_ / 2 + 1;
  // Qt counts in sixteenths of a degree, anticlockwise, so the minus sign turns the arc clockwise.
  painter.drawArc(QRectF(rect()).adjusted(inset, inset, -inset, -inset), -angle_ * 16, 270 * 16);
}

void ProgressRing::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  timer_.start();
}

void ProgressRing::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  timer_.stop();
}
