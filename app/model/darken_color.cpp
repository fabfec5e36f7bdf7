/*
 * Darkens a colour by converting it to hue, saturation and lightness, lowering the lightness and
 * converting back. Opaque red with amount 10 goes from lightness 0.5 to 0.4 and comes out as
 * 0xFFCC0000.
 */
#include "model/darken_color.h"

#include <algorithm>
#include <cmath>

#include "model/color_space.h"

namespace {

// Hue is a fraction of a full turn. Callers shift it by a third either way, so t is wrapped back
// into 0..1 before the segment is chosen.
double hueChannel(double p, double q, double t) {
  if (t < 0.0) t += 1.0;
  if (t > 1.0) t -= 1.0;
  if (t < 1.0 / 6.0) return p + (q - p) * 6.0 * t;
  if (t < 0.5) return q;
  if (t < 2.0 / 3.0) return p + (q - p) * (2.0 / 3.0 - t) * 6.0;
  return p;
}

int byte(double unit) { return std::clamp(int(std::lround(unit * 255.0)), 0, 255); }

}  // namespace

quint32 darkenColor(quint32 argb, int amount) {
  if (amount < 1) return argb;
  if (amount > 100) return 0xFF000000u;
  const double r = redOf(argb) / 255.0, g = greenOf(argb) / 255.0, b = blueOf(argb) / 255.0;
  const double high = std::max({r, g, b});
  const double low = std::min({r, g, b});
  const double chroma = high - low;
  double hue = 0.0;
  if (chroma > 0.0) {
    // Hue is counted in sixths of a turn from red. Adding 6 before fmod keeps it from going
    // negative when blue exceeds green: -1 becomes 5.
    if (high == r)
      hue = std::fmod((g - b) / chroma + 6.0, 6.0);
    else if (high == g)
      hue = (b - r) / chroma + 2.0;
    else
      hue = (r - g) / chroma + 4.0;
    hue /= 6.0;
  }
  const double oldLightness = (high + low) / 2.0;
  // Greys are handled apart because black and white would make the divisor 0; with some chroma the
  // lightness lies strictly between 0 and 1.
  const double saturation =
      chroma == 0.0 ? 0.0 : chroma / (1.0 - std::abs(2.0 * oldLightness - 1.0));
  const double lightness = std::clamp(oldLightness - amount / 100.0, 0.0, 1.0);
  const double q = lightness < 0.5 ? lightness * (1.0 + saturation)
                                   : lightness + saturation - lightness * saturation;
  const double p = 2.0 * lightness - q;
  const quint32 rgb =
      argbFromRgb(byte(hueChannel(p, q, hue + 1.0 / 3.0)), byte(hueChannel(p, q, hue)),
                  byte(hueChannel(p, q, hue - 1.0 / 3.0)));
  // argbFromRgb sets full alpha, so the original alpha is put back here.
  return (argb & 0xFF000000u) | (rgb & 0x00FFFFFFu);
}
