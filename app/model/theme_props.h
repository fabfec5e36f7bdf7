#pragma once

#include <QList>
#include <optional>

#include "model/scheme_variant.h"
#include "model/text_scale.h"
#include "model/theme_mode.h"
#include "base/record.h"

// Colours are ARGB, stored as unsigned 32-bit integers.
struct ThemeProps {
  std::optional<quint32> primaryColor;
  QList<quint32> primaryColors = defaultPrimaryColors();
  ThemeMode themeMode = ThemeMode::system;
  SchemeVariant schemeVariant = SchemeVariant::content;
  bool pureBlack = false;
  TextScale textScale;

  // The swatches offered on the theme page.
  static QList<quint32> defaultPrimaryColors() {
    static const QList<quint32> colors{0xFF795548, 0xFFD8C0C3, 0xFFFFFF00, 0xFFBBC9CC,
                                       0xFFABD397, 0xFF1976D2, 0xFF665390};
    return colors;
  }

  // The theme of stored settings when none (or a broken one) is stored: the seed colour is set.
  static ThemeProps storedSettingsDefault() {
    ThemeProps theme;
    theme.primaryColor = 0xFF1976D2;
    return theme;
  }

  QUORVANE_RECORD(ThemeProps, primaryColor, primaryColors, themeMode, schemeVariant, pureBlack,
                  textScale)
  QUORVANE_RECORD_JSON(ThemeProps)
};
