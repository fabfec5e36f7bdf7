#pragma once

#include <QList>

// A bottom sheet dragged down from its place by its handle: how far it has moved, and whether
// letting go closes it. A fling down (faster than 700 px/s over the last 100 ms) or a release
// with less than half of the sheet left in place closes it; otherwise it springs back.
class SheetDrag {
 public:
  static constexpr double minFlingVelocity = 700;
  static constexpr double closeProgress = 0.5;

  // A drag of a sheet of the height starts at the pointer's y (ms: the event's time).
  void begin(double sheetHeight, double y, qint64 ms);
  // The pointer moved to y; the sheet follows downwards, never above its place.
  void moveTo(double y, qint64 ms);
  // The pointer let go at ms: true when the sheet closes.
  bool release(qint64 ms);

  // Pixels below its place.
  double offset() const { return offset_; }
  // 1 in place, 0 dragged a whole height down.
  double progress() const;

 private:
  struct Sample {
    double y = 0;
    qint64 ms = 0;
  };

  double velocity(qint64 ms) const;

  double height_ = 0;
  double startY_ = 0;
  double offset_ = 0;
  QList<Sample> samples_;
};
