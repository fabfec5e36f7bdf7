// The glide after a drag: the pointer's speed over its last 100 ms at release, slowing down
// exponentially until it is too slow to see.
#pragma once

#include <QList>
#include <QPointF>

class NodeMapFling {
 public:
  void track(const QPointF& position, qint64 ms);
  // Starts the glide from the tracked speed; false when the pointer had stopped.
  bool release(qint64 ms);
  void stop();
  bool active() const { return active_; }
  // The distance glided over the next elapsed seconds.
  QPointF advance(double seconds);

 private:
  struct Sample {
    QPointF position;
    qint64 ms = 0;
  };

  QList<Sample> samples_;
  QPointF velocity_;
  bool active_ = false;
};
