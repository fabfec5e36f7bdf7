#pragma once

#include <functional>

#include "controls/common_card.h"
#include "model/color_scheme.h"

// One colour choice of the theme settings: a square card in the scheme generated from the
// choice's colour, showing that scheme's main colours and a badge while selected.
class ColorSchemePreview : public CommonCard {
  Q_OBJECT

 public:
  // automatic: the choice that follows the system colour (shown with an extra mark).
  ColorSchemePreview(const ColorScheme& scheme, bool automatic, bool selected,
                     std::function<void()> onPressed, QWidget* parent = nullptr);

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return width; }
  QSize sizeHint() const override { return {88, 88}; }
};
