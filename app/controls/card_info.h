#pragma once

#include <QString>

// The label and icon (a code point of the icon font) of a card's header.
struct CardInfo {
  QString label;
  char32_t icon = 0;
};
