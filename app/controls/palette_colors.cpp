/*
 * Makes a colour more or less transparent, working on a copy.
 */
#include "controls/palette_colors.h"

QColor PaletteColors::withAlpha(QColor color, int alpha) {
  color.setAlpha(alpha);
  return color;
}
