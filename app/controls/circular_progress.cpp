/*
 * Draws a 270 degree arc that a timer turns while the widget is visible. The drawing itself is in
 * the static paintArc, which painted cells can call with clockAngle() instead of a timer of their
 * own.
 */
#include "controls/circular_progress.h"

#include <QDateTime>
#include <QPainter>

namespace {

constexpr int kFrame = 40;
constexpr int kStep = 24;

}  // namespace

CircularProgress::CircularProgress(int side, qreal strokeWidth, QWidget* parent)
    : QWidget(parent), strokeWidth_(strokeWidth) {
  setFixedSize(side, side);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  tick_.setInterval(kFrame);
  connect(&tick_, &QTimer::timeout, this, [this] {
    // 24 degrees every 40 ms makes a full turn in 15 ticks, or 600 ms.
    angle_ = (angle_ + kStep) % 360;
    update();
  });
}

void CircularProgress::setColorRole(ColorRole role) {
  setColorOf([role](const Look& look) { return look.color(role); });
}

void CircularProgress::setColorOf(std::function<QColor(const Look&)> color) {
  color_ = std::move(color);
  update();
}

void CircularProgress::paintEvent(QPaintEvent* event) {
  Q_UNUSED(event);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const Look look = lookOf(*this);
  paintArc(painter, QRectF(rect()), strokeWidth_,
           color_ ? color_(look) : look.color(&ColorScheme::primary), angle_);
}

void CircularProgress::paintArc(QPainter& painter, const QRectF& box, qreal strokeWidth,
                                const QColor& color, int angle) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPen pen(color, strokeWidth);
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // Half the stroke falls outside the path, so the arc is drawn inwards to keep it from being cut
  // at the edge: a stroke of 2 gives an inset of 1.5.
  const qreal inset = strokeWidth / 2 + 0.5;
  // Angles are in sixteenths of a degree and count anticlockwise; the minus makes a growing angle
  // turn clockwise.
  painter.drawArc(box.adjusted(inset, inset, -inset, -inset), -angle * 16, 270 * 16);
  painter.restore();
}

int CircularProgress::clockAngle() {
  // Dividing first counts whole frames, so the angle moves in the widget's own steps: 100 ms is 2
  // frames, or 48 degrees.
  return int((QDateTime::currentMSecsSinceEpoch() / kFrame * kStep) % 360);
}

void CircularProgress::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  tick_.start();
}

void CircularProgress::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  tick_.stop();
}
