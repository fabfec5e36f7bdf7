#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

#include "model/theme_props.h"

// The theme page's changes of the theme settings, as functions of the current settings.
namespace theme_operations {

inline constexpr quint32 defaultPrimaryColor = 0xFF1976D2;

// The default seed, the default palette and the content variant.
bool hasDefaultColors(const ThemeProps& theme);
ThemeProps withDefaultColors(ThemeProps theme);
// The colour appended to the palette; none when the palette holds it already.
std::optional<ThemeProps> withPaletteColor(ThemeProps theme, quint32 color);
// The palette without the first occurrence of the colour. A primary colour that was removed
// becomes the default seed while the palette still holds it, else the system palette.
ThemeProps withoutPaletteColor(ThemeProps theme, quint32 color);
// The scale as a whole percentage, halves away from zero: 1.15 gives "115%".
QString scalePercent(double scale);

}  // namespace theme_operations
