#pragma once

#include <QPixmap>
#include <QWidget>

// Lies over a stacked widget while it turns its page: a picture of the page it leaves moving out
// to one side while a picture of the new page comes in from the other; progress 0 shows the old
// page, 1 the new one. It takes no input, so the new page underneath has it at once.
class StackSlideCover : public QWidget {
  Q_OBJECT

 public:
  StackSlideCover(QPixmap leaving, QPixmap coming, bool forward, QWidget* stack);

  void setProgress(qreal t);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap leaving_;
  QPixmap coming_;
  // Forward: the new page comes in from the right.
  bool forward_;
  qreal t_ = 0;
};
