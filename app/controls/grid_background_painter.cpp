/*
 * Draws the lines and restores the painter's state; a 50 by 30 area gets them at x 0, 20, 40 and y
 * 0, 20.
 */
#include "controls/grid_background_painter.h"

#include <QPainter>

void GridBackgroundPainter::paint(QPainter& painter, const QSize& size) const {
  constexpr int step = 20;
  painter.save();
  painter.setPen(QPen(color_, 1));
  for (int y = 0; y < size.height(); y += step) painter.drawLine(0, y, size.width(), y);
  for (int x = 0; x < size.width(); x += step) painter.drawLine(x, 0, x, size.height());
  painter.restore();
}
