#pragma once

#include <QPixmap>
#include <QRgb>
#include <QWidget>

#include "controls/color_wheel_model.h"

// The colour wheel: a hue ring around a saturation/value square, picked by pressing and
// dragging. The ring is drawn once per size; the square and the markers follow the colour.
class ColorWheelPicker : public QWidget {
  Q_OBJECT

 public:
  explicit ColorWheelPicker(QRgb initial, QWidget* parent = nullptr);

  QRgb color() const { return model_.color(); }
  const ColorWheelModel& model() const { return model_; }
  QSize sizeHint() const override { return QSize(250, 250); }

 signals:
  void colorChanged(QRgb color);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  const QPixmap& ring();

  ColorWheelModel model_;
  QPixmap ring_;
};
