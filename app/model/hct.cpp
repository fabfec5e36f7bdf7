#include "model/hct.h"

#include <cmath>
#include <optional>

#include "model/cam16.h"
#include "model/color_space.h"

namespace {

// Linear RGB slightly beyond 0..100 still rounds into the gamut.
constexpr double kGamutSlack = 0.01;

bool inGamut(const Vec3& linear) {
  for (const double channel : linear)
    if (!(channel >= -kGamutSlack && channel <= 100.0 + kGamutSlack)) return false;
  return true;
}

// The linear RGB of hue and chroma at relative luminance y, or none outside the gamut. Y grows
// roughly with the square of J, which the iteration uses to home in on the J of that luminance.
std::optional<Vec3> linearAt(double hue, double chroma, double y, double tone) {
  double j = std::sqrt(tone) * 11.0;
  for (int round = 0; round < 8; ++round) {
    const Vec3 linear = linearRgbFromXyz(Cam16::xyzOf(j, chroma, hue));
    const double found = xyzFromLinearRgb(linear)[1];
    if (!(found > 0.0)) return std::nullopt;
    if (std::abs(found - y) < 0.002) return inGamut(linear) ? std::optional(linear) : std::nullopt;
    j *= std::sqrt(y / found);
  }
  return std::nullopt;
}

}  // namespace

Hct Hct::fromArgb(quint32 argb) {
  const Vec3 xyz = xyzFromLinearRgb(linearRgbFromArgb(argb));
  const Cam16 cam = Cam16::fromXyz(xyz);
  return {cam.hue, cam.chroma, lstarFromY(xyz[1])};
}

quint32 Hct::toArgb() const {
  if (chroma < 0.0001 || tone < 0.0001 || tone > 99.9999) return argbFromLstar(tone);
  const double normalizedHue = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0);
  const double y = yFromLstar(tone);
  if (const auto linear = linearAt(normalizedHue, chroma, y, tone))
    return argbFromLinearRgb(*linear);
  // The gamut at a fixed hue and tone reaches out from grey to a most saturated colour.
  double low = 0.0;
  double high = chroma;
  Vec3 best{y, y, y};
  for (int round = 0; round < 20; ++round) {
    const double middle = (low + high) / 2.0;
    if (const auto linear = linearAt(normalizedHue, middle, y, tone)) {
      best = *linear;
      low = middle;
    } else {
      high = middle;
    }
  }
  return argbFromLinearRgb(best);
}
