#pragma once

#include <QtGlobal>

// A colour as CAM16 hue and chroma with CIE L* as tone (0 black .. 100 white). Tones fix
// relative luminance, so a difference in tone fixes a contrast ratio whatever the hue.
struct Hct {
  double hue = 0.0;
  double chroma = 0.0;
  double tone = 0.0;

  static Hct fromArgb(quint32 argb);
  // The sRGB colour of this hue and tone with the chroma asked for, or with the most chroma the
  // gamut holds at that hue and tone when it holds less.
  quint32 toArgb() const;
};
