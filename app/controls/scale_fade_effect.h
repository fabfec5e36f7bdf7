#pragma once

#include <QGraphicsEffect>
#include <QPointF>

// Draws its widget scaled, turned and faded about an anchor (fractions of its size: the centre
// is (0.5, 0.5)) and shifted by a fraction of its size.
class ScaleFadeEffect : public QGraphicsEffect {
  Q_OBJECT

 public:
  explicit ScaleFadeEffect(QObject* parent = nullptr) : QGraphicsEffect(parent) {}

  void setOpacity(qreal opacity);
  void setScale(qreal scale);
  void setTurns(qreal turns);
  void setAnchor(QPointF anchor);
  void setShift(QPointF shift);
  qreal opacity() const { return opacity_; }
  qreal scale() const { return scale_; }

 protected:
  void draw(QPainter* painter) override;

 private:
  qreal opacity_ = 1;
  qreal scale_ = 1;
  qreal turns_ = 0;
  QPointF anchor_{0.5, 0.5};
  QPointF shift_;
};
