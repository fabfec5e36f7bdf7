#pragma once

#include <QWidget>

class QGraphicsOpacityEffect;
class QVariantAnimation;

// Switches between two children: the first slides out to the left as it fades, the second slides
// in from the right (and back again), while the box's height moves to the shown child's. The
// child being shown is on top and takes input; the other is hidden once the switch is done.
class SlideCrossFade : public QWidget {
  Q_OBJECT

 public:
  SlideCrossFade(QWidget* first, QWidget* second, bool showsSecond, int durationMs,
                 QWidget* parent = nullptr);

  void setShowsSecond(bool showsSecond);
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
  QGraphicsOpacityEffect* firstOpacity_;
  QGraphicsOpacityEffect* secondOpacity_;
  bool showsSecond_;
  int duration_;
  QVariantAnimation* controller_ = nullptr;
};
