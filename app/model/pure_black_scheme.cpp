/*
 * Changes two surface colours on a copy taken by value, leaving the caller's scheme unchanged.
 */
#include "model/pure_black_scheme.h"

#include "model/darken_color.h"

ColorScheme pureBlackScheme(ColorScheme dark) {
  dark.surface = 0xFF000000u;
  dark.surfaceContainer = darkenColor(dark.surfaceContainer, 10);
  return dark;
}
