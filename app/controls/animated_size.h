#pragma once

#include <QEasingCurve>
#include <QWidget>

class WidgetAnimation;

// Holds one child and follows its height over the given time and curve, anchored at the top:
// when the child's height changes (rows shown or hidden) the box eases from the height it shows
// to the new one, the child laid out at its full height and clipped by the box.
class AnimatedSize : public QWidget {
  Q_OBJECT

 public:
  AnimatedSize(QWidget* child, int durationMs, const QEasingCurve& curve,
               QWidget* parent = nullptr);

  QWidget* child() const { return child_; }
  // The height shown now, and the one it goes to.
  int shownHeight() const;
  int targetHeight() const { return to_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  int childHeight() const;
  void follow();
  void place();

  QWidget* child_;
  WidgetAnimation* animation_;
  int from_ = 0;
  int to_ = 0;
};
