#pragma once

#include <QColor>
#include <QPalette>

// Colours the controls derive from the window's palette.
class PaletteColors {
 public:
  static bool isDark(const QPalette& palette);
  // The colour of error texts, readable on the palette's window colour.
  static QColor error(const QPalette& palette);
  // The surface of dialogs, sheets and cards.
  static QColor surface(const QPalette& palette);
  // A colour at another alpha (0 to 255).
  static QColor withAlpha(QColor color, int alpha);
};
