/*
 * Draws a widget as a box growing from an origin rectangle to its full area. For each progress
 * value it clips to the box, then layers the surface colour, the origin picture and the fading
 * page. setProgress and setOrigin only store a value and ask for a repaint; they run no animation
 * themselves, so the caller must drive the progress.
 */
#include "controls/container_transform_effect.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

// The row's corners round off as the box grows.
constexpr qreal originRadius = 12;
// In progress units: the page is invisible up to 0.1 and opaque from 0.4.
constexpr qreal fadeBegin = 0.1;
constexpr qreal fadeEnd = 0.4;

QRectF lerp(const QRectF& a, const QRectF& b, qreal t) {
  return {a.left() + (b.left() - a.left()) * t, a.top() + (b.top() - a.top()) * t,
          a.width() + (b.width() - a.width()) * t, a.height() + (b.height() - a.height()) * t};
}

// Scales by width alone and keeps the proportions: a 400 by 80 picture in a box 600 wide is drawn
// 600 by 120. What passes the box's bottom is cut off by the caller's clip.
void drawFittedToWidth(QPainter& painter, const QRectF& box, const QPixmap& picture) {
  const QSizeF logical = picture.deviceIndependentSize();
  if (picture.isNull() || logical.width() <= 0) return;
  const qreal ratio = box.width() / logical.width();
  painter.drawPixmap(QRectF(box.topLeft(), logical * ratio), picture, QRectF(picture.rect()));
}

}  // namespace

ContainerTransformEffect::ContainerTransformEffect(QRectF origin, QPixmap originPicture,
                                                   QColor surface, QObject* parent)
    : QGraphicsEffect(parent),
      origin_(origin),
      originPicture_(std::move(originPicture)),
      surface_(surface) {}

void ContainerTransformEffect::setProgress(qreal t) {
  t_ = t;
  update();
}

void ContainerTransformEffect::setOrigin(QRectF origin) {
  origin_ = origin;
  update();
}

QRectF ContainerTransformEffect::boxAt(QRectF origin, QRectF page, qreal t) {
  // Clamped, so an overshooting easing curve cannot push the box past either rectangle.
  return lerp(origin, page, std::clamp(t, 0.0, 1.0));
}

qreal ContainerTransformEffect::pageOpacityAt(qreal t) {
  // At t = 0.25 this is 0.15 / 0.3, half opaque.
  return std::clamp((t - fadeBegin) / (fadeEnd - fadeBegin), 0.0, 1.0);
}

void ContainerTransformEffect::draw(QPainter* painter) {
  // The finished page is drawn directly, without scaling or clipping.
  if (t_ >= 1) {
    drawSource(painter);
    return;
  }
  QPoint offset;
  const QPixmap page = sourcePixmap(Qt::LogicalCoordinates, &offset);
  const QRectF whole(offset, page.deviceIndependentSize());
  // The offset is added to the origin so that it shares the painter's coordinates with the page's
  // rectangle.
  const QRectF box = boxAt(origin_.translated(offset), whole, t_);
  const qreal radius = originRadius * (1 - t_);
  QPainterPath shape;
  shape.addRoundedRect(box, radius, radius);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  painter->setClipPath(shape, Qt::IntersectClip);
  painter->fillPath(shape, surface_);
  drawFittedToWidth(*painter, box, originPicture_);
  // Multiplies the opacity already set on the painter instead of replacing it.
  painter->setOpacity(painter->opacity() * pageOpacityAt(t_));
  drawFittedToWidth(*painter, box, page);
  painter->restore();
}
