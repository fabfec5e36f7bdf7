#pragma once

#include <QtGlobal>
#include <optional>

// The paging of the banner carousel over a clock in milliseconds: with two or more items it
// loops and advances by itself every 4 s after the last move, except while it is touched; with
// one item it stays put.
class CarouselPager {
 public:
  static constexpr qint64 advanceEveryMs = 4000;

  CarouselPager(int count, qint64 nowMs);

  int count() const { return count_; }
  int current() const { return current_; }
  bool loops() const { return count_ >= 2; }
  bool advancesByItself() const { return count_ >= 2; }

  // The page a move of delta pages leads to: around the ends when it loops, else held at them.
  int pageAfter(int delta) const;
  // A move to the page (by a swipe or by itself); the next advance is due 4 s later.
  void moveTo(int page, qint64 nowMs);
  void setTouched(bool touched, qint64 nowMs);
  // When the next advance is due; none without one.
  std::optional<qint64> nextAdvanceAt() const;
  // Advances when due; true when it moved.
  bool advanceIfDue(qint64 nowMs);

 private:
  int count_;
  int current_ = 0;
  bool touched_ = false;
  qint64 since_;
};
