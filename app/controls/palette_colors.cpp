#include "controls/palette_colors.h"

bool PaletteColors::isDark(const QPalette& palette) {
  return palette.color(QPalette::Window).lightnessF() < 0.5;
}

QColor PaletteColors::error(const QPalette& palette) {
  return isDark(palette) ? QColor(0xF2, 0xB8, 0xB5) : QColor(0xB3, 0x26, 0x1E);
}

QColor PaletteColors::surface(const QPalette& palette) { return palette.color(QPalette::Base); }

QColor PaletteColors::withAlpha(QColor color, int alpha) {
  color.setAlpha(alpha);
  return color;
}
