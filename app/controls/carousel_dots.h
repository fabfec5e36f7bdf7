#pragma once

#include <QVariantAnimation>
#include <QWidget>

// The page dots of the banner carousel: the current one larger in the primary colour, the others
// white; a change of page animates over 300 ms.
class CarouselDots : public QWidget {
  Q_OBJECT

 public:
  CarouselDots(int count, QWidget* parent = nullptr);

  void setCurrent(int index);
  int current() const { return current_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int count_;
  int current_ = 0;
  int previous_ = 0;
  QVariantAnimation change_;
};
