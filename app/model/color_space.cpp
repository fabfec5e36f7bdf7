/*
 * Converts colours in steps between packed ARGB, linear RGB, XYZ and L*. Bytes are decoded with
 * the sRGB curve, then multiplied by a matrix to reach XYZ, whose Y alone gives L*. The way back
 * inverts each step and ends in clamping, so a colour outside sRGB does not survive the round
 * trip.
 */
#include "model/color_space.h"

#include <algorithm>
#include <cmath>

namespace {

// IEC 61966-2-1 primaries with the D65 white.
constexpr Mat3 kLinearToXyz{{{0.41233895, 0.35762064, 0.18051042},
                             {0.2126, 0.7152, 0.0722},
                             {0.01932141, 0.11916382, 0.95034478}}};
// Derived from the matrix above at compile time, so the two directions stay inverses when a
// coefficient changes.
constexpr Mat3 kXyzToLinear = inverted(kLinearToXyz);

// CIE constants of the L* curve: ε = (6/29)³ and κ = (29/3)³.
constexpr double kEpsilon = 216.0 / 24389.0;
constexpr double kKappa = 24389.0 / 27.0;

// Byte 128 is 0.502 of full scale, takes the power branch and gives about 21.6.
double linearized(int channel) {
  const double normalized = channel / 255.0;
  const double linear =
      normalized <= 0.040449936 ? normalized / 12.92 : std::pow((normalized + 0.055) / 1.055, 2.4);
  return linear * 100.0;
}

int delinearized(double linear) {
  const double normalized = std::clamp(linear / 100.0, 0.0, 1.0);
  const double encoded = normalized <= 0.0031308 ? normalized * 12.92
                                                 : 1.055 * std::pow(normalized, 1.0 / 2.4) - 0.055;
  return std::clamp(int(std::lround(encoded * 255.0)), 0, 255);
}

}  // namespace

Vec3 linearRgbFromArgb(quint32 argb) {
  return {linearized(redOf(argb)), linearized(greenOf(argb)), linearized(blueOf(argb))};
}

quint32 argbFromLinearRgb(const Vec3& linear) {
  return argbFromRgb(delinearized(linear[0]), delinearized(linear[1]), delinearized(linear[2]));
}

Vec3 xyzFromLinearRgb(const Vec3& linear) { return kLinearToXyz * linear; }

Vec3 linearRgbFromXyz(const Vec3& xyz) { return kXyzToLinear * xyz; }

Vec3 whitePointD65() { return kLinearToXyz * Vec3{100.0, 100.0, 100.0}; }

double lstarFromY(double y) {
  const double ratio = y / 100.0;
  return ratio <= kEpsilon ? ratio * kKappa : 116.0 * std::cbrt(ratio) - 16.0;
}

double yFromLstar(double lstar) {
  const double f = (lstar + 16.0) / 116.0;
  const double cube = f * f * f;
  // The cube exceeds kEpsilon just when L* is above 8; L* 50 gives a Y of about 18.4.
  return 100.0 * (cube > kEpsilon ? cube : lstar / kKappa);
}

double lstarFromArgb(quint32 argb) {
  return lstarFromY(xyzFromLinearRgb(linearRgbFromArgb(argb))[1]);
}

quint32 argbFromLstar(double lstar) {
  const double y = yFromLstar(lstar);
  // The Y row of kLinearToXyz sums to 1, so three equal channels of y have luminance y.
  return argbFromLinearRgb({y, y, y});
}
