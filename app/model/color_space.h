// Conversions between 32-bit ARGB sRGB colours, linear RGB, CIE XYZ (D65) and CIE L*.
#pragma once

#include <QtGlobal>

#include "model/private/matrix3.h"

// Linear RGB and XYZ are scaled so that white has Y = 100.
Vec3 linearRgbFromArgb(quint32 argb);
// Opaque; channels outside 0..100 are clamped.
quint32 argbFromLinearRgb(const Vec3& linear);
Vec3 xyzFromLinearRgb(const Vec3& linear);
Vec3 linearRgbFromXyz(const Vec3& xyz);
// The XYZ of sRGB white, the reference white of the perceptual model.
Vec3 whitePointD65();

// L* (0..100) of a relative luminance Y (0..100), and back.
double lstarFromY(double y);
double yFromLstar(double lstar);
double lstarFromArgb(quint32 argb);
// The opaque grey of that L*.
quint32 argbFromLstar(double lstar);

constexpr quint32 argbFromRgb(int red, int green, int blue) {
  return 0xFF000000u | (quint32(red) << 16) | (quint32(green) << 8) | quint32(blue);
}
constexpr int redOf(quint32 argb) { return int((argb >> 16) & 0xFF); }
constexpr int greenOf(quint32 argb) { return int((argb >> 8) & 0xFF); }
constexpr int blueOf(quint32 argb) { return int(argb & 0xFF); }
