#pragma once

#include "model/text_scale.h"

// Lengths that follow the app's text scale. The factor is the one the root applies: the user's
// scale kept within 0.8…1.4, or 1 while text scaling is off.
double appTextScaleFactor(const TextScale& setting);

// Icon sizes and paddings: half the text scale's change, in both directions.
double scaleByTextScale(double length, double textScale);
// Gaps: shrink with small text, never grow beyond the given length.
double scaleSpacing(double length, double textScale);
