/*
 * Picks a card's colours from the scheme by its type, then by whether it is selected or active.
 */
#include "controls/card_colors.h"

#include "controls/derived_colors.h"

CardColors CardColors::of(const ColorScheme& scheme, CommonCardType type, bool selected,
                          bool active) {
  auto color = [](quint32 argb) { return QColor::fromRgba(argb); };
  CardColors colors;
  colors.foreground = color(selected ? scheme.onSecondaryContainer : scheme.onSurfaceVariant);
  // Filled cards leave here with outline unset, and active makes no difference to them.
  if (type == CommonCardType::filled) {
    colors.background = selected ? withAlpha80(color(scheme.secondaryContainer))
                                 : color(scheme.surfaceContainerHigh);
    return colors;
  }
  colors.background = color(selected ? scheme.secondaryContainer : scheme.surfaceContainerLow);
  // An active card's outline is primary even when unselected, with the alpha telling the two
  // apart.
  if (active) {
    colors.outline =
        selected ? withAlpha80(color(scheme.primary)) : withAlpha60(color(scheme.primary));
  } else {
    colors.outline = color(selected ? scheme.primary : scheme.surfaceContainerHighest);
  }
  return colors;
}
