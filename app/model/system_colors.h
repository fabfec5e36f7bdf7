#pragma once

#include <QtGlobal>
#include <optional>

#include "base/record.h"
#include "model/brightness.h"

// The colours the platform reported at start-up: the primary colours of its colour palette
// (when it has one) and its accent colour.
struct SystemColors {
  std::optional<quint32> lightPalettePrimary;
  std::optional<quint32> darkPalettePrimary;
  quint32 accentColor = 0xFF1976D2;

  // The system's seed for a scheme of that brightness.
  quint32 seedFor(Brightness brightness) const {
    const std::optional<quint32>& palette =
        brightness == Brightness::dark ? darkPalettePrimary : lightPalettePrimary;
    return palette.value_or(accentColor);
  }

  QUORVANE_RECORD(SystemColors, lightPalettePrimary, darkPalettePrimary, accentColor)
};
