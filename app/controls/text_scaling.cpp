/*
 * Bounds the text scale setting and damps its effect on lengths.
 */
#include "controls/text_scaling.h"

#include <algorithm>

double appTextScaleFactor(const TextScale& setting) {
  return setting.enable ? std::clamp(setting.scale, 0.8, 1.4) : 1.0;
}

// At 1.4 a length of 20 becomes 24; at 0.8 it becomes 18.
double scaleByTextScale(double length, double textScale) {
  return length * (1 + (textScale - 1) * 0.5);
}

double scaleSpacing(double length, double textScale) {
  return length * std::min(1.0, 1 + (textScale - 1) / 2);
}
