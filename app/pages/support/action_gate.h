#pragma once

#include <QtGlobal>
#include <functional>
#include <optional>

// Microseconds on a clock that never goes back.
using MonotonicClock = std::function<qint64()>;
qint64 monotonicMicros();

// Lets an action through at most once per gap; a refused attempt does not move the gate.
class ActionGate {
 public:
  explicit ActionGate(qint64 gapMicros, MonotonicClock clock = monotonicMicros)
      : gapMicros_(gapMicros), clock_(std::move(clock)) {}

  bool allow();
  // Since the last attempt let through; none before the first.
  std::optional<qint64> elapsedMicros() const;

 private:
  qint64 gapMicros_;
  MonotonicClock clock_;
  std::optional<qint64> lastAllowedAt_;
};
