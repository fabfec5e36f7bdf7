#pragma once

#include <QColor>
#include <QGraphicsEffect>
#include <QPixmap>
#include <QRectF>

// The container transform of a page opened from a row: a surface box that grows from the row's
// rectangle to the whole page, showing the row's picture with the page fading in over it, both
// fitted to the box's width. Progress 0 is the row, 1 the page.
class ContainerTransformEffect : public QGraphicsEffect {
  Q_OBJECT

 public:
  ContainerTransformEffect(QRectF origin, QPixmap originPicture, QColor surface,
                           QObject* parent = nullptr);

  void setProgress(qreal t);
  void setOrigin(QRectF origin);
  qreal progress() const { return t_; }
  // The box at progress t inside the page's rectangle.
  static QRectF boxAt(QRectF origin, QRectF page, qreal t);
  // The page's opacity at progress t: it fades in over the first part of the growth.
  static qreal pageOpacityAt(qreal t);

 protected:
  void draw(QPainter* painter) override;

 private:
  QRectF origin_;
  QPixmap originPicture_;
  QColor surface_;
  qreal t_ = 0;
};
