#pragma once

#include <QPointF>
#include <QRgb>
#include <QSizeF>
#include <QString>

// The logic of the colour wheel: a hue ring around a saturation/value square, driven by presses
// and drags. A drag keeps changing what it began on (the square or the ring), clamped to the
// square's edge; a press elsewhere changes nothing. The colour's alpha is never changed.
class ColorWheelModel {
 public:
  struct Geometry {
    QPointF centre;
    qreal outerRadius;  // the ring covers innerRadius ... outerRadius
    qreal innerRadius;
    qreal halfSide;  // of the square
  };

  static constexpr qreal ringWidth = 20;
  static constexpr qreal squarePadding = 8;

  static Geometry geometry(QSizeF box);
  // "#" and the red, green and blue bytes in upper-case hexadecimal.
  static QString hexLabel(QRgb color);

  explicit ColorWheelModel(QRgb initial);

  // Positions are in the box's coordinates. True when the colour changed.
  bool press(QPointF position, QSizeF box);
  bool drag(QPointF position, QSizeF box);
  void release();

  qreal hue() const { return hue_; }
  qreal saturation() const { return saturation_; }
  qreal value() const { return value_; }
  QRgb color() const;
  QPointF squareMarker(QSizeF box) const;
  QPointF ringMarker(QSizeF box) const;

 private:
  void takeSquare(QPointF offset, qreal halfSide);
  void takeRing(QPointF offset);

  qreal hue_;
  qreal saturation_;
  qreal value_;
  int alpha_;
  bool dragSquare_ = false;
  bool dragRing_ = false;
};
