#pragma once

#include <QColor>
#include <optional>

#include "controls/common_card_type.h"
#include "model/color_scheme.h"

// The colours of a card in one state.
struct CardColors {
  QColor background;
  QColor foreground;
  std::optional<QColor> outline;

  static CardColors of(const ColorScheme& scheme, CommonCardType type, bool selected, bool active);
};
