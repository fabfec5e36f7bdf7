/*
 * Works out changed theme settings without storing them: the functions take the settings, answer
 * with a new value, and leave it to the caller to write that back.
 */
#include "pages/settings/theme_operations.h"

#include <cmath>

namespace theme_operations {

bool hasDefaultColors(const ThemeProps& theme) {
  // The palettes are compared as lists, so the default colours in another order do not count as
  // the default.
  return theme.primaryColor == defaultPrimaryColor &&
         theme.primaryColors == ThemeProps::defaultPrimaryColors() &&
         theme.schemeVariant == SchemeVariant::content;
}

ThemeProps withDefaultColors(ThemeProps theme) {
  theme.primaryColor = defaultPrimaryColor;
  theme.primaryColors = ThemeProps::defaultPrimaryColors();
  theme.schemeVariant = SchemeVariant::content;
  return theme;
}

std::optional<ThemeProps> withPaletteColor(ThemeProps theme, quint32 color) {
  if (theme.primaryColors.contains(color)) return std::nullopt;
  theme.primaryColors.append(color);
  return theme;
}

ThemeProps withoutPaletteColor(ThemeProps theme, quint32 color) {
  QList<quint32> colors = theme.primaryColors;
  colors.removeOne(color);
  theme.primaryColors = colors;
  // The lookup uses the shortened list: removing the default seed while it is the primary colour
  // gives none, unless a second copy is left in the palette.
  if (theme.primaryColor == color)
    theme.primaryColor = colors.contains(defaultPrimaryColor)
                             ? std::optional<quint32>(defaultPrimaryColor)
                             : std::nullopt;
  return theme;
}

QString scalePercent(double scale) { return QString::number(std::lround(scale * 100)) + u'%'; }

}  // namespace theme_operations
