#pragma once

#include <chrono>
#include <functional>
#include <optional>

// Refreshes at most once per 1.5 s, counted from the end of the last one.
class RefreshGate {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  explicit RefreshGate(Clock clock = std::chrono::steady_clock::now) : clock_(std::move(clock)) {}

  // The whole seconds still to wait (rounded toward zero) while the gate is closed, else none.
  std::optional<int> secondsToWait() const;
  void markRefreshed() { lastRefreshAt_ = clock_(); }

 private:
  Clock clock_;
  std::optional<std::chrono::steady_clock::time_point> lastRefreshAt_;
};
