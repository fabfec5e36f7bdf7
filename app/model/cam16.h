#pragma once

#include "model/private/matrix3.h"

// The CAM16 colour appearance model under fixed viewing conditions: D65 white, adapting
// luminance of a mid-grey surround (200/π · Y(L* 50) / 100), L* 50 background, average surround,
// illuminant not discounted. Hue in degrees 0..360; J and chroma on the model's own scales.
struct Cam16 {
  double hue = 0.0;
  double chroma = 0.0;
  double j = 0.0;

  static Cam16 fromXyz(const Vec3& xyz);
  // The XYZ of the colour with lightness j, chroma and hue (maybe outside any gamut).
  static Vec3 xyzOf(double j, double chroma, double hue);
};
