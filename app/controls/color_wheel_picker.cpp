/*
 * Paints the wheel and passes mouse positions to ColorWheelModel, which holds the colour. Whenever
 * the model accepts a press or drag, the widget repaints and emits colorChanged, even if the
 * colour comes out the same. Painting and hit testing both use the widget's size as the box, which
 * keeps the markers under the pointer.
 */
#include "controls/color_wheel_picker.h"

#include <QColor>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal squareRadius = 4;

// The white line covers the middle of the wider black one, leaving a black edge of 1 on both
// sides, so the marker shows on light and dark colours.
void paintMarker(QPainter& painter, QPointF centre, qreal radius) {
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Qt::black, 5));
  painter.drawEllipse(centre, radius, radius);
  painter.setPen(QPen(Qt::white, 3));
  painter.drawEllipse(centre, radius, radius);
}

}  // namespace

ColorWheelPicker::ColorWheelPicker(QRgb initial, QWidget* parent)
    : QWidget(parent), model_(initial) {
  setObjectName(QStringLiteral("colorWheel"));
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  setFixedSize(sizeHint());
}

const QPixmap& ColorWheelPicker::ring() {
  const qreal ratio = devicePixelRatioF();
  // A null pixmap at first, then redrawn only when the size or the screen's pixel ratio changes
  // its pixel size.
  if (ring_.size() == size() * ratio) return ring_;
  ring_ = QPixmap(size() * ratio);
  ring_.setDevicePixelRatio(ratio);
  ring_.fill(Qt::transparent);
  QPainter painter(&ring_);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto g = ColorWheelModel::geometry(QSizeF(size()));
  // The pen is centred on the arc, so the arc runs through the middle of the ring: at 250 wide the
  // radius is 115 and the pen covers 105 to 125.
  const qreal side = 2 * g.outerRadius - ColorWheelModel::ringWidth;
  const QRectF arcBox(g.centre.x() - side / 2, g.centre.y() - side / 2, side, side);
  // Each hue's arc spans 1.5 degrees, from half a degree before its angle to one after, so
  // neighbours overlap and no gaps show between them.
  for (int hue = 0; hue < 360; ++hue) {
    painter.setPen(QPen(QColor::fromHsvF(hue / 360.0, 1, 1), ColorWheelModel::ringWidth,
                        Qt::SolidLine, Qt::FlatCap));
    // Qt counts angles anticlockwise in 1/16 degrees; the ring runs clockwise on screen.
    painter.drawArc(arcBox, static_cast<int>(-(hue - 0.5) * 16), static_cast<int>(-1.5 * 16));
  }
  return ring_;
}

void ColorWheelPicker::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setClipRect(rect());
  const QSizeF box(size());
  const auto g = ColorWheelModel::geometry(box);
  const QRectF square(g.centre.x() - g.halfSide, g.centre.y() - g.halfSide, 2 * g.halfSide,
                      2 * g.halfSide);
  QPainterPath path;
  path.addRoundedRect(square, squareRadius, squareRadius);
  // White to the pure hue gives saturation from left to right; the transparent to black layer over
  // it gives value from top to bottom.
  QLinearGradient across(square.topLeft(), square.topRight());
  across.setColorAt(0, Qt::white);
  across.setColorAt(1, QColor::fromHsvF(model_.hue() / 360, 1, 1));
  painter.fillPath(path, across);
  QLinearGradient down(square.topLeft(), square.bottomLeft());
  down.setColorAt(0, QColor(0, 0, 0, 0));
  down.setColorAt(1, QColor(0, 0, 0, 255));
  painter.fillPath(path, down);
  paintMarker(painter, model_.squareMarker(box), 12);
  // Drawn after the square's marker, which can reach over the ring when it sits in a corner; the
  // ring's own marker comes last to stay on top.
  painter.drawPixmap(0, 0, ring());
  paintMarker(painter, model_.ringMarker(box), 14);
}

void ColorWheelPicker::mousePressEvent(QMouseEvent* event) {
  if (model_.press(event->position(), QSizeF(size()))) {
    update();
    emit colorChanged(model_.color());
  }
}

void ColorWheelPicker::mouseMoveEvent(QMouseEvent* event) {
  if (model_.drag(event->position(), QSizeF(size()))) {
    update();
    emit colorChanged(model_.color());
  }
}

void ColorWheelPicker::mouseReleaseEvent(QMouseEvent*) { model_.release(); }
