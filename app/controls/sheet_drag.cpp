/*
 * Tracks a drag as a clamped offset plus a short trail of timed pointer positions. A drag starts
 * with begin, is fed by moveTo and is judged by release, on its speed or on how much of the sheet
 * is left in place.
 */
#include "controls/sheet_drag.h"

#include <algorithm>

namespace {

constexpr qint64 velocityWindowMs = 100;

}  // namespace

void SheetDrag::begin(double sheetHeight, double y, qint64 ms) {
  height_ = sheetHeight;
  startY_ = y;
  offset_ = 0;
  samples_ = {{y, ms}};
}

void SheetDrag::moveTo(double y, qint64 ms) {
  // For a sheet 400 high grabbed at y 100, a move to 350 gives 250 and a move to 50 gives 0. A
  // negative height counts as 0, which keeps the clamp's bounds in order.
  offset_ = std::clamp(y - startY_, 0.0, std::max(height_, 0.0));
  samples_.append({y, ms});
  while (samples_.size() > 2 && ms - samples_.first().ms > velocityWindowMs) samples_.removeFirst();
}

bool SheetDrag::release(qint64 ms) {
  // The speed has to be read before the samples are cleared. An offset of 250 out of 400 leaves a
  // progress of 0.375, which closes even without a fling.
  const bool closes = velocity(ms) > minFlingVelocity || progress() < closeProgress;
  samples_.clear();
  return closes;
}

double SheetDrag::progress() const { return height_ > 0 ? 1 - offset_ / height_ : 1; }

double SheetDrag::velocity(qint64 ms) const {
  // A pointer that rested before letting go flings nothing.
  if (samples_.size() < 2 || ms - samples_.last().ms > velocityWindowMs) return 0;
  const qint64 span = samples_.last().ms - samples_.first().ms;
  if (span <= 0) return 0;
  // Moving 60 px down in 80 ms gives 750 px/s, enough for a fling; upward movement is negative and
  // never is.
  return (samples_.last().y - samples_.first().y) * 1000.0 / double(span);
}
