/*
 * Draws the source's pixmap with its own opacity, scale, rotation and shift; each setter stores
 * its value and asks for a repaint.
 */
#include "controls/scale_fade_effect.h"

#include <QPainter>
#include <algorithm>

void ScaleFadeEffect::setOpacity(qreal opacity) {
  opacity_ = std::clamp(opacity, 0.0, 1.0);
  update();
}

void ScaleFadeEffect::setScale(qreal scale) {
  scale_ = scale;
  update();
}

void ScaleFadeEffect::setTurns(qreal turns) {
  turns_ = turns;
  update();
}

void ScaleFadeEffect::setAnchor(QPointF anchor) {
  anchor_ = anchor;
  update();
}

void ScaleFadeEffect::setShift(QPointF shift) {
  shift_ = shift;
  update();
}

void ScaleFadeEffect::draw(QPainter* painter) {
  // With nothing to change the source is drawn directly, without the detour over a pixmap.
  if (opacity_ == 1 && scale_ == 1 && turns_ == 0 && shift_.isNull()) {
    drawSource(painter);
    return;
  }
  QPoint offset;
  const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset);
  const QSizeF size = boundingRect().size();
  const QPointF pivot(offset.x() + size.width() * anchor_.x(),
                      offset.y() + size.height() * anchor_.y());
  painter->save();
  painter->setOpacity(painter->opacity() * opacity_);
  // Painter transforms reach the picture in reverse order: the pivot goes to the origin, the
  // picture is scaled, turned and moved back, and the shift comes last. That way the shift is
  // neither scaled nor turned.
  painter->translate(shift_.x() * size.width(), shift_.y() * size.height());
  painter->translate(pivot);
  painter->rotate(turns_ * 360);
  painter->scale(scale_, scale_);
  painter->translate(-pivot);
  painter->drawPixmap(offset, pixmap);
  painter->restore();
}
