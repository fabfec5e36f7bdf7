#pragma once

#include <QtGlobal>
#include <chrono>
#include <functional>

// The developer-mode gesture: a long press arms it for 4 s, and six taps within that time, no two
// more than 1.3 s apart, fire it once. Taps while disarmed do nothing. The clock is handed in, so
// that tests can step it; an expiry takes effect at the next press or tap, which is all it can
// change.
class MultiTapDetector {
 public:
  using Clock = std::function<qint64()>;  // milliseconds
  static constexpr qint64 kArmTime = 4000;
  static constexpr qint64 kTapGap = 1300;
  static constexpr int kTaps = 6;

  MultiTapDetector(Clock clock, std::function<void()> onMultiTap);

  void longPress();
  void tap();
  bool armed() const;
  int count() const { return count_; }

 private:
  void disarm();
  bool expired(qint64 now) const;

  Clock clock_;
  std::function<void()> onMultiTap_;
  bool armed_ = false;
  int count_ = 0;
  qint64 armedAt_ = 0;
  qint64 lastTap_ = 0;
};
