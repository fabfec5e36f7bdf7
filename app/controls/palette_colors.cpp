#include "controls/palette_colors.h"

QColor PaletteColors::surface(const QPalette& palette) { return palette.color(QPalette::Base); }

QColor PaletteColors::withAlpha(QColor color, int alpha) {
  color.setAlpha(alpha);
  return color;
}
