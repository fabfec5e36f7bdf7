#pragma once

#include <QWidget>

class WidgetAnimation;

// Switches between two children: the first slides out to the left as it fades, the second slides
// in from the right (and back again), while the box's height moves to the shown child's. The
// child being shown is on top and takes input; the other is hidden once the switch is done. The
// children are faded only while a switch runs, so at rest they paint directly (and a list inside
// one may switch in its turn).
class SlideCrossFade : public QWidget {
  Q_OBJECT

 public:
  SlideCrossFade(QWidget* first, QWidget* second, bool showsSecond, int durationMs,
                 QWidget* parent = nullptr);

  void setShowsSecond(bool showsSecond);
  // Puts another second child in place of the current one, which goes.
  void setSecond(QWidget* second);
  QWidget* second() const { return second_; }
  void setDuration(int durationMs);
  bool showsSecond() const { return showsSecond_; }
  // 0 showing the first child, 1 the second.
  qreal progress() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return {0, 0}; }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void place();

  QWidget* first_;
  QWidget* second_;
  bool showsSecond_;
  int duration_;
  WidgetAnimation* controller_ = nullptr;
};
