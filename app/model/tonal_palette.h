#pragma once

#include <QtGlobal>

#include "model/hct.h"

// All tones of one hue and chroma.
struct TonalPalette {
  double hue = 0.0;
  double chroma = 0.0;

  quint32 tone(double tone) const { return Hct{hue, chroma, tone}.toArgb(); }
};
