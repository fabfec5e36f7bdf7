/*
 * Works out the remaining wait from the injected clock and the last recorded refresh.
 */
#include "pages/store/refresh_gate.h"

std::optional<int> RefreshGate::secondsToWait() const {
  using namespace std::chrono;
  if (!lastRefreshAt_) return std::nullopt;
  const auto elapsed = duration_cast<microseconds>(clock_() - *lastRefreshAt_);
  constexpr microseconds gate{1'500'000};
  if (elapsed >= gate) return std::nullopt;
  // Less than a second left gives 0, not none: after 0.7 s, 0.8 s remain.
  return int(duration_cast<seconds>(gate - elapsed).count());
}
