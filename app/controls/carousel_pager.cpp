/*
 * Keeps the current page and the time its wait began; callers pass in the time, so nothing here
 * reads a clock.
 */
#include "controls/carousel_pager.h"

#include <algorithm>

CarouselPager::CarouselPager(int count, qint64 nowMs) : count_(std::max(0, count)), since_(nowMs) {}

int CarouselPager::pageAfter(int delta) const {
  if (count_ == 0) return 0;
  if (!loops()) return std::clamp(current_ + delta, 0, count_ - 1);
  // The remainder of a negative number is negative, hence the second round: from page 0 of 3,
  // delta -1 gives -1, then 2.
  return ((current_ + delta) % count_ + count_) % count_;
}

void CarouselPager::moveTo(int page, qint64 nowMs) {
  if (count_ == 0) return;
  current_ = std::clamp(page, 0, count_ - 1);
  since_ = nowMs;
}

void CarouselPager::setTouched(bool touched, qint64 nowMs) {
  touched_ = touched;
  // Letting go starts a full new wait.
  if (!touched) since_ = nowMs;
}

std::optional<qint64> CarouselPager::nextAdvanceAt() const {
  if (!advancesByItself() || touched_) return std::nullopt;
  return since_ + advanceEveryMs;
}

bool CarouselPager::advanceIfDue(qint64 nowMs) {
  const auto due = nextAdvanceAt();
  if (!due || nowMs < *due) return false;
  moveTo(pageAfter(1), nowMs);
  return true;
}
