#pragma once

#include <QString>
#include <Qt>
#include <optional>

#include "pages/support/action_gate.h"

// The notice banner's endless sideways scroll: a position from 0 to 1 that loops over a period
// set from the text's width, halted while the app is in the background and run on from where it
// stood when it returns.
class NoticeMarquee {
 public:
  explicit NoticeMarquee(MonotonicClock clock = monotonicMicros) : clock_(std::move(clock)) {}

  // The period for a scroll distance in pixels: 35 ms per pixel, kept within 45 s and 180 s.
  static qint64 periodMillisFor(double distance);

  // Starts scrolling a measured text (creates the animation); nothing for an empty text or a
  // distance of 0 or less.
  void start(const QString& text, double distance);
  void dispose();

  bool exists() const { return periodMicros_ > 0; }
  bool running() const { return runningSince_.has_value(); }
  qint64 periodMillis() const { return periodMicros_ / 1000; }
  // The position now, from 0 up to 1.
  double value() const;

  void handleAppLifecycleChange(Qt::ApplicationState state);

 private:
  void stop();
  void run();

  MonotonicClock clock_;
  QString text_;
  qint64 periodMicros_ = 0;
  double stoppedAt_ = 0;
  std::optional<qint64> runningSince_;
};
