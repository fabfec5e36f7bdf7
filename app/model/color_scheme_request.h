#pragma once

#include <QtGlobal>
#include <optional>

#include "base/record.h"
#include "model/brightness.h"

// The argument of genColorSchemeProvider: the brightness, a seed colour that replaces every
// other choice, and whether the stored primary colour is passed over.
struct ColorSchemeRequest {
  Brightness brightness = Brightness::light;
  std::optional<quint32> seedColor;
  bool ignoreSettings = false;

  QUORVANE_RECORD(ColorSchemeRequest, brightness, seedColor, ignoreSettings)
};
