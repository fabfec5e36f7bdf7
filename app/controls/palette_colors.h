#pragma once

#include <QColor>
#include <QPalette>

// Colours the controls derive from the window's palette.
class PaletteColors {
 public:
  // The surface of dialogs, sheets and cards.
  static QColor surface(const QPalette& palette);
  // A colour at another alpha (0 to 255).
  static QColor withAlpha(QColor color, int alpha);
};
