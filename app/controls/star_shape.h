#pragma once

#include <QPainterPath>
#include <QRectF>

// A star outline with rounded points and valleys, fitted to a box.
struct StarShape {
  int points = 5;
  double innerRadiusRatio = 0.4;
  // Fractions (0…1) of each corner's edges taken up by its rounding.
  double pointRounding = 0;
  double valleyRounding = 0;
  double rotationDegrees = 0;
  // 0 stretches the star to the box; 1 keeps it regular, centred in the box.
  double squash = 0;

  QPainterPath path(const QRectF& box) const;
};
