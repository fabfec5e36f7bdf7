/*
 * Turns a seed colour and a scheme variant into the six tonal palettes of a scheme. Content and
 * fidelity derive their chromas from the seed, while the other variants take only its hue and read
 * shifts and chromas from a fixed table. Both paths build their palettes through one helper that
 * normalises the hue.
 */
#include "model/scheme_palettes.h"

#include <algorithm>
#include <cmath>

namespace {

// Wraps the hue into 0 up to but not including 360. The second fmod is needed because the first
// keeps the sign: -20 becomes 340, and 420 becomes 60.
TonalPalette palette(double hue, double chroma) {
  return {std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0), chroma};
}

// Hue offsets and chromas of the fixed-chroma variants; the seed only gives the hue.
struct FixedVariant {
  double primaryShift, primaryChroma;
  double secondaryShift, secondaryChroma;
  double tertiaryShift, tertiaryChroma;
  double neutralShift, neutralChroma, neutralVariantChroma;
};

FixedVariant fixedVariant(SchemeVariant variant) {
  switch (variant) {
    case SchemeVariant::monochrome:
      return {0, 0, 0, 0, 0, 0, 0, 0, 0};
    case SchemeVariant::neutral:
      return {0, 12, 0, 8, 60, 16, 0, 2, 2};
    case SchemeVariant::vibrant:
      return {0, 200, 15, 24, 30, 32, 0, 10, 12};
    case SchemeVariant::expressive:
      return {240, 40, 45, 24, 120, 32, 15, 8, 12};
    case SchemeVariant::rainbow:
      return {0, 48, 0, 16, 60, 24, 0, 0, 0};
    case SchemeVariant::fruitSalad:
      return {-50, 48, -50, 36, 0, 36, 0, 10, 16};
    // Content and fidelity never get here, since the caller handles them first.
    default:  // tonalSpot
      return {0, 36, 0, 16, 60, 24, 0, 6, 8};
  }
}

}  // namespace

SchemePalettes SchemePalettes::of(const Hct& seed, SchemeVariant variant) {
  const double hue = seed.hue;
  const TonalPalette error = palette(25.0, 84.0);
  if (variant == SchemeVariant::content || variant == SchemeVariant::fidelity) {
    // Keep the seed's own colourfulness; fidelity sets off the seed with its complement.
    const double chroma = seed.chroma;
    // Takes the milder reduction: chroma 48 gives max(16, 24) = 24, chroma 80 gives max(48, 40) =
    // 48. The two meet at 64, and the result can't go negative.
    const double softer = std::max(chroma - 32.0, chroma * 0.5);
    const double tertiaryHue = variant == SchemeVariant::fidelity ? hue + 180.0 : hue + 60.0;
    return {palette(hue, chroma),
            palette(hue, softer),
            palette(tertiaryHue, softer),
            palette(hue, chroma / 8.0),
            palette(hue, chroma / 8.0 + 4.0),
            error};
  }
  const FixedVariant v = fixedVariant(variant);
  return {palette(hue + v.primaryShift, v.primaryChroma),
          palette(hue + v.secondaryShift, v.secondaryChroma),
          palette(hue + v.tertiaryShift, v.tertiaryChroma),
          palette(hue + v.neutralShift, v.neutralChroma),
          palette(hue + v.neutralShift, v.neutralVariantChroma),
          error};
}
