#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "controls/look.h"

class QPainter;
class QRectF;

// A turning arc, in the primary colour unless given another role of the look; it turns only while
// shown and lets taps through.
class CircularProgress : public QWidget {
  Q_OBJECT

 public:
  explicit CircularProgress(int side, qreal strokeWidth, QWidget* parent = nullptr);

  void setColorRole(ColorRole role);
  void setColorOf(std::function<QColor(const Look&)> color);

  // The arc as the widget draws it, for painted cells; the angle turns with the clock.
  static void paintArc(QPainter& painter, const QRectF& box, qreal strokeWidth, const QColor& color,
                       int angle);
  static int clockAngle();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  qreal strokeWidth_;
  std::function<QColor(const Look&)> color_;
  int angle_ = 0;
  QTimer tick_;
};
