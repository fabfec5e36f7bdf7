/*
 * Builds a card around a SchemeSwatch and applies the given scheme to the card itself, so the
 * preview wears its own colours.
 */
#include "controls/color_scheme_preview.h"

#include "controls/scheme_swatch.h"
#include "controls/selected_badge.h"
#include "controls/theme.h"

ColorSchemePreview::ColorSchemePreview(const ColorScheme& scheme, bool automatic, bool selected,
                                       std::function<void()> onPressed, QWidget* parent)
    : CommonCard(new SchemeSwatch(scheme, automatic), Options{}, std::move(onPressed), parent) {
  setObjectName(QStringLiteral("colorSchemePreview"));
  applyTheme(*this, scheme);
  // Installed before setSelected, which then shows or hides it.
  setSelectOverlay(new SelectedBadge);
  setSelected(selected);
}
