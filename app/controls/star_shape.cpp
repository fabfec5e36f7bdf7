/*
 * Builds the outline in two passes. The first puts tips on a circle of radius 1 and valleys on one
 * of innerRadiusRatio, then scales them into the box; the second walks these vertices and rounds
 * each with a quadratic curve.
 */
#include "controls/star_shape.h"

#include <QList>
#include <QtMath>
#include <algorithm>

QPainterPath StarShape::path(const QRectF& box) const {
  // Fewer than 3 points count as 3. Even indices are tips, odd ones valleys.
  const int corners = std::max(3, points) * 2;
  QList<QPointF> vertices;
  vertices.reserve(corners);
  for (int i = 0; i < corners; ++i) {
    const double radius = i % 2 == 0 ? 1.0 : innerRadiusRatio;
    // The -90 points the first tip straight up when there is no rotation; with 5 points each step
    // is 36 degrees.
    const double angle = qDegreesToRadians(rotationDegrees - 90 + 180.0 * i / (corners / 2));
    vertices.append({radius * std::cos(angle), radius * std::sin(angle)});
  }
  const double side = std::min(box.width(), box.height()) / 2;
  const QPointF scaleStretched(box.width() / 2, box.height() / 2);
  // In a box of 100 by 60, a squash of 0.5 mixes (50, 30) and (30, 30) into (40, 30).
  const QPointF scale = scaleStretched * (1 - squash) + QPointF(side, side) * squash;
  for (QPointF& vertex : vertices) {
    vertex = box.center() + QPointF(vertex.x() * scale.x(), vertex.y() * scale.y());
  }
  QPainterPath path;
  for (int i = 0; i < corners; ++i) {
    const QPointF previous = vertices[(i + corners - 1) % corners];
    const QPointF corner = vertices[i];
    const QPointF next = vertices[(i + 1) % corners];
    const double rounding = std::clamp(i % 2 == 0 ? pointRounding : valleyRounding, 0.0, 1.0);
    // A corner takes at most half of each edge, so two neighbours with rounding 1 meet at the
    // midpoint and do not overlap.
    const QPointF in = corner + (previous - corner) * (rounding / 2);
    const QPointF out = corner + (next - corner) * (rounding / 2);
    if (i == 0) {
      path.moveTo(in);
    } else {
      path.lineTo(in);
    }
    path.quadTo(corner, out);
  }
  path.closeSubpath();
  return path;
}
