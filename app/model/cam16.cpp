/*
 * Converts between XYZ and the hue, chroma and lightness of CAM16. Both directions share one set
 * of viewing conditions, computed at first use. fromXyz goes from cone responses through
 * adaptation to the colour attributes, and xyzOf undoes the same steps in reverse, so a change to
 * a formula in one needs the matching change in the other.
 */
#include "model/cam16.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/color_space.h"

namespace {

// CAT16: XYZ to the sharpened cone responses.
constexpr Mat3 kCat16{{{0.401288, 0.650173, -0.051461},
                       {-0.250268, 1.204414, 0.045854},
                       {-0.002079, 0.048952, 0.953127}}};
// Derived from the forward matrix, so the two cannot drift apart.
constexpr Mat3 kCat16Inverse = inverted(kCat16);

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// The quantities that depend on the surroundings and not on the colour; aw is the achromatic
// response of white, against which lightness is measured.
struct ViewingConditions {
  double n = 0.0;  // background relative luminance
  double aw = 0.0;
  double nbb = 0.0;  // also Ncb
  double ncb = 0.0;
  double c = 0.0;
  double nc = 0.0;
  double z = 0.0;
  double fl = 0.0;
  Vec3 rgbD{};
  double alphaFactor = 0.0;  // (1.64 − 0.29^n)^0.73
};

// The post-adaptation response of one channel, with the model's 0.1 offset.
double adapted(double fl, double channel) {
  const double scaled = std::pow(fl * std::abs(channel) / 100.0, 0.42);
  return std::copysign(400.0 * scaled / (scaled + 27.13), channel) + 0.1;
}

// Undoes adapted: takes off the 0.1 offset, solves for the scaled power and restores the sign.
double unadapted(double fl, double response) {
  const double value = response - 0.1;
  // A response beyond 400 in size would make the quotient negative, and a fractional power of that
  // is not a number, hence the floor of zero.
  const double magnitude = std::max(0.0, 27.13 * std::abs(value) / (400.0 - std::abs(value)));
  return std::copysign(100.0 / fl * std::pow(magnitude, 1.0 / 0.42), value);
}

ViewingConditions makeViewingConditions() {
  const Vec3 white = whitePointD65();
  const double adaptingLuminance = 200.0 / std::numbers::pi * yFromLstar(50.0) / 100.0;
  const double backgroundY = yFromLstar(50.0);
  const double surroundF = 1.0;  // average surround
  ViewingConditions vc;
  vc.c = 0.69;
  vc.nc = surroundF;
  const double degree = std::clamp(
      surroundF * (1.0 - 1.0 / 3.6 * std::exp((-adaptingLuminance - 42.0) / 92.0)), 0.0, 1.0);
  const Vec3 rgbW = kCat16 * white;
  // Blends full adaptation, which scales each cone response of white to the same value, with none,
  // which is a gain of 1.
  for (int i = 0; i < 3; ++i) vc.rgbD[i] = degree * white[1] / rgbW[i] + 1.0 - degree;
  const double k = 1.0 / (5.0 * adaptingLuminance + 1.0);
  const double k4 = k * k * k * k;
  vc.fl = 0.2 * k4 * 5.0 * adaptingLuminance +
          0.1 * (1.0 - k4) * (1.0 - k4) * std::cbrt(5.0 * adaptingLuminance);
  vc.n = backgroundY / white[1];
  vc.z = 1.48 + std::sqrt(vc.n);
  vc.nbb = 0.725 / std::pow(vc.n, 0.2);
  vc.ncb = vc.nbb;
  Vec3 whiteResponse{};
  for (int i = 0; i < 3; ++i) whiteResponse[i] = adapted(vc.fl, vc.rgbD[i] * rgbW[i]);
  // The 0.305 removes the offsets of the weighted sum: 0.1 · (2 + 1 + 1/20).
  vc.aw = (2.0 * whiteResponse[0] + whiteResponse[1] + whiteResponse[2] / 20.0 - 0.305) * vc.nbb;
  vc.alphaFactor = std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
  return vc;
}

const ViewingConditions& viewingConditions() {
  static const ViewingConditions conditions = makeViewingConditions();
  return conditions;
}

// The hue is converted to radians first; the added 2.0 is already in radians.
double eccentricity(double hue) { return 0.25 * (std::cos(radians(hue) + 2.0) + 3.8); }

}  // namespace

Cam16 Cam16::fromXyz(const Vec3& xyz) {
  const ViewingConditions& vc = viewingConditions();
  const Vec3 cone = kCat16 * xyz;
  Vec3 response{};
  for (int i = 0; i < 3; ++i) response[i] = adapted(vc.fl, vc.rgbD[i] * cone[i]);
  const auto [r, g, b] = response;
  const double a = r - 12.0 * g / 11.0 + b / 11.0;
  const double bb = (r + g - 2.0 * b) / 9.0;
  // atan2 gives −180 to 180 degrees; adding 360 before the remainder turns −90 into 270 and leaves
  // 90 as it is.
  const double hue = std::fmod(std::atan2(bb, a) * 180.0 / std::numbers::pi + 360.0, 360.0);
  const double achromatic = (2.0 * r + g + b / 20.0 - 0.305) * vc.nbb;
  const double j = 100.0 * std::pow(std::max(0.0, achromatic / vc.aw), vc.c * vc.z);
  // The offsets cancel in a and b but not in the divisor, so black, with three responses of 0.1,
  // divides by 0.305 and not by zero.
  const double t = 50000.0 / 13.0 * vc.nc * vc.ncb * eccentricity(hue) * std::hypot(a, bb) /
                   (r + g + 21.0 * b / 20.0);
  const double chroma = std::pow(t, 0.9) * vc.alphaFactor * std::sqrt(j / 100.0);
  return {hue, chroma, j};
}

Vec3 Cam16::xyzOf(double j, double chroma, double hue) {
  const ViewingConditions& vc = viewingConditions();
  // Black has no usable chroma, and the test also avoids dividing by zero.
  const double alpha = j <= 0.0 ? 0.0 : chroma / std::sqrt(j / 100.0);
  const double t = std::pow(alpha / vc.alphaFactor, 1.0 / 0.9);
  const double p1 = 50000.0 / 13.0 * vc.nc * vc.ncb * eccentricity(hue);
  // 2R + G + B/20 of the responses, from the achromatic response.
  const double p2 = vc.aw * std::pow(j / 100.0, 1.0 / (vc.c * vc.z)) / vc.nbb + 0.305;
  const double hSin = std::sin(radians(hue));
  const double hCos = std::cos(radians(hue));
  // Solves the formula for t in fromXyz for the length of (a, b). Its divisor r + g + 21b/20,
  // written in p2, a and b, is p2 − (11a + 108b)/23.
  const double magnitude = t * p2 / (p1 + t * (11.0 * hCos + 108.0 * hSin) / 23.0);
  const double a = magnitude * hCos;
  const double b = magnitude * hSin;
  // Solves the definitions of p2, a and b for the three responses. For j = 0 and no chroma, p2 is
  // 0.305 and each response is 460 · 0.305 / 1403 = 0.1, which unadapted turns into zero.
  const Vec3 response{(460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0,
                      (460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0,
                      (460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0};
  Vec3 cone{};
  for (int i = 0; i < 3; ++i) cone[i] = unadapted(vc.fl, response[i]) / vc.rgbD[i];
  return kCat16Inverse * cone;
}
