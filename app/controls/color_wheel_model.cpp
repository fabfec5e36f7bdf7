/*
 * Turns presses and drags in a box into hue, saturation and value, and back into a colour and
 * marker positions. press decides whether the square or the ring is being dragged, drag follows
 * that choice wherever the pointer goes, and release ends it. Each call works out the geometry
 * afresh from the box it is given, so the box passed must match the one painted.
 */
#include "controls/color_wheel_model.h"

#include <QColor>
#include <QtMath>
#include <algorithm>
#include <cmath>

ColorWheelModel::Geometry ColorWheelModel::geometry(QSizeF box) {
  const qreal outer = std::min(box.width(), box.height()) / 2;
  const qreal inner = outer - ringWidth;
  // The square's corners stay squarePadding inside the ring: in a 250 by 250 box outer is 125,
  // inner 105 and halfSide 97 / √2, about 68.6.
  return Geometry{QPointF(box.width() / 2, box.height() / 2), outer, inner,
                  (inner - squarePadding) / std::sqrt(2.0)};
}

QString ColorWheelModel::hexLabel(QRgb color) {
  // The mask drops alpha and the zero padding keeps six digits: 0xFF00000A gives #00000A.
  return QStringLiteral("#%1").arg(color & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

ColorWheelModel::ColorWheelModel(QRgb initial) : alpha_(qAlpha(initial)) {
  const QColor color = QColor::fromRgba(initial);
  // Qt reports hue -1 for greys, which have none; they start at 0, red.
  hue_ = std::max(0.0, qreal(color.hsvHueF()) * 360);
  saturation_ = color.hsvSaturationF();
  value_ = color.valueF();
}

bool ColorWheelModel::press(QPointF position, QSizeF box) {
  const Geometry g = geometry(box);
  const QPointF d = position - g.centre;
  const qreal distance = std::hypot(d.x(), d.y());
  dragSquare_ = std::abs(d.x()) < g.halfSide && std::abs(d.y()) < g.halfSide;
  dragRing_ = g.innerRadius <= distance && distance <= g.innerRadius + ringWidth;
  if (dragSquare_) {
    takeSquare(d, g.halfSide);
    return true;
  }
  if (dragRing_) {
    takeRing(d);
    return true;
  }
  return false;
}

bool ColorWheelModel::drag(QPointF position, QSizeF box) {
  const Geometry g = geometry(box);
  const QPointF d = position - g.centre;
  if (dragSquare_) {
    takeSquare(d, g.halfSide);
    return true;
  }
  if (dragRing_) {
    takeRing(d);
    return true;
  }
  return false;
}

void ColorWheelModel::release() {
  dragSquare_ = false;
  dragRing_ = false;
}

QRgb ColorWheelModel::color() const {
  return QColor::fromHsvF(hue_ / 360, saturation_, value_, alpha_ / 255.0).rgba();
}

QPointF ColorWheelModel::squareMarker(QSizeF box) const {
  const Geometry g = geometry(box);
  // Inverse of takeSquare: saturation 0.75 lies half of halfSide right of the centre, and value 1
  // on the top edge.
  return QPointF(g.centre.x() + (saturation_ - 0.5) * g.halfSide / 0.5,
                 g.centre.y() + (0.5 - value_) * g.halfSide / 0.5);
}

QPointF ColorWheelModel::ringMarker(QSizeF box) const {
  const Geometry g = geometry(box);
  const qreal angle = qDegreesToRadians(hue_);
  const qreal radius = g.outerRadius - ringWidth / 2;
  return g.centre + QPointF(std::cos(angle), std::sin(angle)) * radius;
}

void ColorWheelModel::takeSquare(QPointF offset, qreal halfSide) {
  // Clamping lets a drag leave the square and hold its edge value.
  saturation_ = std::clamp(offset.x() * 0.5 / halfSide + 0.5, 0.0, 1.0);
  value_ = std::clamp(0.5 - offset.y() * 0.5 / halfSide, 0.0, 1.0);
}

void ColorWheelModel::takeRing(QPointF offset) {
  // atan2 gives -180 to 180 degrees; adding 360 and taking the remainder brings that to 0 up to
  // 360. Screen y grows downwards, so straight up is -90 and becomes 270.
  hue_ = std::fmod(qRadiansToDegrees(std::atan2(offset.y(), offset.x())) + 360, 360);
}
