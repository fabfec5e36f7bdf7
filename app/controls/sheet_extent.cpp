/*
 * Keeps a sheet's height as a fraction of its layer, moved by drags and judged on release.
 */
#include "controls/sheet_extent.h"

#include <algorithm>

SheetExtent::SheetExtent(double initial, double minimum, double maximum)
    : fraction_(std::clamp(initial, minimum, maximum)), minimum_(minimum), maximum_(maximum) {}

void SheetExtent::dragBy(double dy, double layerHeight) {
  if (layerHeight <= 0) return;
  // Dragging down 100 over a layer of 500 turns 0.5 into 0.3. The lower bound is 0, not the
  // minimum, so that release can see a fraction below the minimum.
  fraction_ = std::clamp(fraction_ - dy / layerHeight, 0.0, maximum_);
}

bool SheetExtent::release() {
  if (fraction_ < minimum_) return true;
  fraction_ = std::clamp(fraction_, minimum_, maximum_);
  return false;
}
