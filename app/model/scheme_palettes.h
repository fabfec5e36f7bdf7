#pragma once

#include "model/hct.h"
#include "model/scheme_variant.h"
#include "model/tonal_palette.h"

// The six palettes a scheme variant draws its roles from.
struct SchemePalettes {
  TonalPalette primary;
  TonalPalette secondary;
  TonalPalette tertiary;
  TonalPalette neutral;
  TonalPalette neutralVariant;
  TonalPalette error;

  static SchemePalettes of(const Hct& seed, SchemeVariant variant);
};
