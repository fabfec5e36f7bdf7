#pragma once

#include <QColor>

// Colours the controls derive from the window's palette.
class PaletteColors {
 public:
  // A colour at another alpha (0 to 255).
  static QColor withAlpha(QColor color, int alpha);
};
