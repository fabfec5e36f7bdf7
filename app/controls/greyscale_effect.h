#pragma once

#include <QGraphicsEffect>

// Draws its widget in grey, slightly lightened: each channel becomes the luminance + 30, alpha
// kept.
class GreyscaleEffect : public QGraphicsEffect {
  Q_OBJECT

 public:
  using QGraphicsEffect::QGraphicsEffect;

  static QImage greyed(QImage image);

 protected:
  void draw(QPainter* painter) override;
};
