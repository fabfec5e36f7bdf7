#pragma once

#include "controls/ui_text.h"

// The label and icon (a code point of the icon font) of a card's header.
struct CardInfo {
  UiText label;
  char32_t icon = 0;
};
