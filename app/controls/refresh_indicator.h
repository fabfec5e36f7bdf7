#pragma once

#include <QRect>
#include <QTimer>
#include <QWidget>

class WidgetAnimation;

// The refresh indicator over a pulled list: a small disc that comes down from the list's top
// edge with the pull, its arc growing and darkening until the pull arms; while the refresh runs
// it rests 40 below the edge with a turning arc, and when the refresh ends it shrinks away. A
// pull let go before it armed takes it back up. It is drawn only inside the list.
class RefreshIndicator : public QWidget {
  Q_OBJECT

 public:
  static constexpr int diameter = 40;
  static constexpr int restOffset = 40;

  explicit RefreshIndicator(QWidget* parent);

  // Where the list lies in the parent.
  void setListArea(const QRect& area);
  // The pull's value (0 at rest, 1 armed).
  void showPull(double value);
  // To the resting place, turning.
  void startRefreshing();
  void retract();
  void finishRefreshing();
  bool isTurning() const { return turning_; }
  // The disc's top below the list's edge (negative above it).
  int discTop() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // The arc turns only while it is shown.
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  enum class Motion { none, toRest, back, shrink };

  void run(Motion motion, int durationMs);
  void place();

  QRect listArea_;
  double value_ = 0;
  double scale_ = 1;
  bool turning_ = false;
  int angle_ = 0;
  QTimer tick_;
  WidgetAnimation* animation_;
  Motion motion_ = Motion::none;
  double from_ = 0;
};
