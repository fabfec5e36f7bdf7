#pragma once

#include <QColor>
#include <QSize>

class QPainter;

// Lines 20 apart in both directions from the top and left edges, 1 wide.
class GridBackgroundPainter {
 public:
  explicit GridBackgroundPainter(const QColor& color) : color_(color) {}

  void paint(QPainter& painter, const QSize& size) const;

 private:
  QColor color_;
};
