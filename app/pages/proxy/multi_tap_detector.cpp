/*
 * Counts taps after a long press and works out expiry from the clock at each query, without a
 * timer.
 */
#include "pages/proxy/multi_tap_detector.h"

MultiTapDetector::MultiTapDetector(Clock clock, std::function<void()> onMultiTap)
    : clock_(std::move(clock)), onMultiTap_(std::move(onMultiTap)) {}

void MultiTapDetector::longPress() {
  armed_ = true;
  count_ = 0;
  armedAt_ = clock_();
  lastTap_ = armedAt_;
}

bool MultiTapDetector::expired(qint64 now) const {
  // Before the first tap only the arm time counts, so that tap may come 3.9 s after the press.
  return now - armedAt_ >= kArmTime || (count_ > 0 && now - lastTap_ >= kTapGap);
}

bool MultiTapDetector::armed() const { return armed_ && !expired(clock_()); }

void MultiTapDetector::tap() {
  const qint64 now = clock_();
  if (armed_ && expired(now)) disarm();
  if (!armed_) return;
  ++count_;
  lastTap_ = now;
  if (count_ < kTaps) return;
  disarm();
  onMultiTap_();
}

void MultiTapDetector::disarm() {
  armed_ = false;
  count_ = 0;
}
