#include "controls/circular_progress.h"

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
  QPen pen(color_ ? color_(look) : look.color(&ColorScheme::primary), strokeWidth_);
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  const qreal inset = strokeWidth_ / 2 + 0.5;
  painter.drawArc(QRectF(rect()).adjusted(inset, inset, -inset, -inset), -angle_ * 16, 270 * 16);
}

void CircularProgress::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  tick_.start();
}

void CircularProgress::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  tick_.stop();
}
