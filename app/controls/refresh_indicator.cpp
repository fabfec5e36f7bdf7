/*
 * Draws a round refresh indicator and moves it through a pull, a refresh and its way out. value_
 * places the disc and scale_ shrinks it, while tick_ advances angle_ to turn the arc. One
 * animation serves the timed motions: run records the motion and the starting value, and the
 * handlers in the constructor read motion_ to know what the progress stands for. showPull sets
 * value_ directly and ends any motion under way.
 */
#include "controls/refresh_indicator.h"

#include <QPainter>
#include <algorithm>

#include "controls/cubic_curve.h"
#include "controls/look.h"
#include "controls/widget_animation.h"

namespace {

constexpr int shadowDepth = 3;
constexpr qreal strokeWidth = 2.5;
constexpr qreal arcInset = 10;
// The pull's arc, as a share of the circle, when it arms.
constexpr double armedSweep = 0.8;
constexpr int turnFrameMs = 40;
constexpr int turnStep = 24;
constexpr int snapMs = 150;
constexpr int shrinkMs = 200;

}  // namespace

RefreshIndicator::RefreshIndicator(QWidget* parent)
    : QWidget(parent), animation_(new WidgetAnimation(this, snapMs, curves::easeOut())) {
  setObjectName(QStringLiteral("refreshIndicator"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFixedSize(diameter + 2 * shadowDepth, diameter + 2 * shadowDepth);
  tick_.setInterval(turnFrameMs);
  connect(&tick_, &QTimer::timeout, this, [this] {
    // Steps of 24 degrees every 40 ms make a full turn in 15 ticks, or 600 ms.
    angle_ = (angle_ + turnStep) % 360;
    update();
  });
  connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& progress) {
    const double t = progress.toReal();
    switch (motion_) {
      case Motion::toRest:
        value_ = from_ + (1 - from_) * t;
        break;
      case Motion::back:
        value_ = from_ * (1 - t);
        break;
      case Motion::shrink:
        scale_ = 1 - t;
        break;
      case Motion::none:
        return;
    }
    place();
    update();
  });
  connect(animation_, &QAbstractAnimation::finished, this, [this] {
    const Motion ended = motion_;
    motion_ = Motion::none;
    // After toRest the disc stays and keeps turning until finishRefreshing; the other two motions
    // end hidden.
    if (ended == Motion::back || ended == Motion::shrink) {
      turning_ = false;
      tick_.stop();
      hide();
    }
  });
  hide();
}

void RefreshIndicator::setListArea(const QRect& area) {
  listArea_ = area;
  place();
}

void RefreshIndicator::showPull(double value) {
  animation_->stop();
  motion_ = Motion::none;
  turning_ = false;
  tick_.stop();
  value_ = value;
  scale_ = 1;
  place();
  setVisible(value > 0);
  raise();
  update();
}

void RefreshIndicator::startRefreshing() {
  turning_ = true;
  show();
  // Under a hidden parent show() does not make the widget visible; showEvent then starts the ticks
  // later.
  if (isVisible()) tick_.start();
  raise();
  run(Motion::toRest, snapMs);
}

void RefreshIndicator::retract() { run(Motion::back, snapMs); }

void RefreshIndicator::finishRefreshing() { run(Motion::shrink, shrinkMs); }

void RefreshIndicator::run(Motion motion, int durationMs) {
  // stop() does not emit finished, so a motion that is cut short does not hide the indicator.
  animation_->stop();
  motion_ = motion;
  from_ = value_;
  animation_->setDuration(durationMs);
  animation_->run();
}

int RefreshIndicator::discTop() const {
  // At value_ 0 the disc's bottom touches the top edge of the list; at 1 its top lies restOffset
  // below that edge.
  return qRound(-diameter + (diameter + restOffset) * value_);
}

void RefreshIndicator::place() {
  move(listArea_.center().x() - width() / 2, listArea_.top() + discTop() - shadowDepth);
}

void RefreshIndicator::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Cuts off what lies outside the list, so the disc slides in from behind its top edge. Set
  // before the translate and scale, while the painter still uses widget coordinates.
  painter.setClipRect(QRect(mapFromParent(listArea_.topLeft()), listArea_.size()));
  const Look look = lookOf(*this);
  const QPointF centre(width() / 2.0, height() / 2.0);
  painter.translate(centre);
  painter.scale(scale_, scale_);
  const QRectF disc(-diameter / 2.0, -diameter / 2.0, diameter, diameter);
  painter.setPen(Qt::NoPen);
  for (int lift = shadowDepth; lift > 0; --lift) {
    painter.setBrush(QColor(0, 0, 0, 12));
    painter.drawEllipse(disc.adjusted(-lift / 2.0, 0, lift / 2.0, lift));
  }
  painter.setBrush(look.color(&ColorScheme::surfaceContainerHigh));
  painter.drawEllipse(disc);

  QColor arc = look.color(&ColorScheme::primary);
  double sweep = 0.75;
  int start = angle_;
  if (!turning_) {
    // The arc grows with the pull and darkens until the pull arms.
    const double pulled = std::clamp(value_, 0.0, 1.0);
    arc.setAlphaF(float(std::clamp(pulled, 0.3, 1.0)));
    sweep = armedSweep * pulled;
    start = int(270 * value_);
  }
  QPen pen(arc, strokeWidth);
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // drawArc counts sixteenths of a degree anticlockwise from three o'clock, so 90 - start measures
  // from the top and the minus sign makes the arc run clockwise. A pull at value_ 0.5 starts at
  // 135 degrees and sweeps 144.
  painter.drawArc(disc.adjusted(arcInset, arcInset, -arcInset, -arcInset), (90 - start) * 16,
                  -int(sweep * 360 * 16));
}

void RefreshIndicator::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (turning_) tick_.start();
}

void RefreshIndicator::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // turning_ stays set, so showEvent can take up the turning again.
  tick_.stop();
}
