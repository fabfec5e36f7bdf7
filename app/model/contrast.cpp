/*
 * Measures contrast from relative luminance, which colours reach through XYZ and tones through L*.
 * The tone search builds on the same ratio.
 */
#include "model/contrast.h"

#include <algorithm>
#include <cmath>

#include "model/color_space.h"

namespace {

double ratioOfLuminances(double first, double second) {
  const double lighter = std::max(first, second) / 100.0;
  const double darker = std::min(first, second) / 100.0;
  // White on black gives 1.05 / 0.05 = 21; taking the larger value first makes the argument order
  // irrelevant.
  return (lighter + 0.05) / (darker + 0.05);
}

}  // namespace

double contrastRatio(quint32 first, quint32 second) {
  return ratioOfLuminances(xyzFromLinearRgb(linearRgbFromArgb(first))[1],
                           xyzFromLinearRgb(linearRgbFromArgb(second))[1]);
}

double contrastRatioOfTones(double first, double second) {
  return ratioOfLuminances(yFromLstar(first), yFromLstar(second));
}

double toneWithContrast(double background, double preferred, double ratio) {
  if (contrastRatioOfTones(background, preferred) >= ratio) return preferred;
  // Tones only gain contrast moving away from the background; step outwards from preferred.
  for (double distance = 0.5; distance <= 100.0; distance += 0.5) {
    // The darker candidate is tried first and wins a tie. With background and preferred both 50
    // and a ratio of 4.5, no lighter tone suffices and the search ends at 1.5.
    for (const double tone : {preferred - distance, preferred + distance}) {
      if (tone < 0.0 || tone > 100.0) continue;
      if (contrastRatioOfTones(background, tone) >= ratio) return tone;
    }
  }
  // Reached when no step met the ratio, for example one above 21; the better extreme is returned,
  // black on a tie.
  return contrastRatioOfTones(background, 0.0) >= contrastRatioOfTones(background, 100.0) ? 0.0
                                                                                          : 100.0;
}
