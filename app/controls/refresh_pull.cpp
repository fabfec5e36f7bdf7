/*
 * Keeps one pull as a small state machine: begin() fixes the list height, pull() moves the
 * distance, release() goes to refreshing or idle, and finish() leaves refreshing.
 */
#include "controls/refresh_pull.h"

#include <algorithm>

double RefreshPull::value() const {
  if (phase_ == Phase::refreshing) return 1;
  if (phase_ == Phase::idle || listHeight_ <= 0) return 0;
  // On a list 400 high, 100 pixels arm the pull and 150 reach maxValue.
  return std::clamp(distance_ / (listHeight_ * armingShare), 0.0, maxValue);
}

bool RefreshPull::begin(double listHeight) {
  if (phase_ == Phase::refreshing) return false;
  phase_ = Phase::pulling;
  listHeight_ = listHeight;
  distance_ = 0;
  return true;
}

void RefreshPull::pull(double dy) {
  if (phase_ != Phase::pulling) return;
  // Pulling on past the longest pull takes nothing more, so the way back starts at once.
  distance_ = std::clamp(distance_ + dy, 0.0, listHeight_ * armingShare * maxValue);
  if (distance_ <= 0) phase_ = Phase::idle;
}

bool RefreshPull::release() {
  if (phase_ != Phase::pulling) return false;
  // Decided before distance_ is zeroed, since isArmed() reads it.
  phase_ = isArmed() ? Phase::refreshing : Phase::idle;
  distance_ = 0;
  return phase_ == Phase::refreshing;
}

void RefreshPull::finish() {
  if (phase_ == Phase::refreshing) phase_ = Phase::idle;
}
