/*
 * Limits how often an action runs, timed in microseconds on the steady clock by default.
 */
#include "pages/support/action_gate.h"

#include <chrono>

qint64 monotonicMicros() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

bool ActionGate::allow() {
  const qint64 now = clock_();
  // The first attempt passes, and so does one exactly at the gap: with 1000, 999 is refused and
  // 1000 allowed.
  if (lastAllowedAt_ && now - *lastAllowedAt_ < gapMicros_) return false;
  lastAllowedAt_ = now;
  return true;
}

std::optional<qint64> ActionGate::elapsedMicros() const {
  if (!lastAllowedAt_) return std::nullopt;
  return clock_() - *lastAllowedAt_;
}
