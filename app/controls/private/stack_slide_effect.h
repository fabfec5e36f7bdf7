#pragma once

#include <QGraphicsEffect>
#include <QPixmap>

// Draws a stacked widget's new page coming in from one side while a picture of the page it
// replaces moves out to the other; progress 0 shows the old page, 1 the new one.
class StackSlideEffect : public QGraphicsEffect {
  Q_OBJECT

 public:
  StackSlideEffect(QPixmap leaving, bool forward, QObject* parent = nullptr);

  void setProgress(qreal t);

 protected:
  void draw(QPainter* painter) override;

 private:
  QPixmap leaving_;
  // Forward: the new page comes in from the right.
  bool forward_;
  qreal t_ = 0;
};
