#pragma once

#include "controls/icon_table.h"

// Code points of the Material Design icon font used by the store pages.
#define QUORVANE_STORE_ICONS(X) \
  X(allPlans, 0xE5C3)           \
  X(periodicPlans, 0xE863)      \
  X(oneTimePlans, 0xEA0B)

namespace store_icons {
QUORVANE_STORE_ICONS(QUORVANE_ICON_CONSTANT)
inline constexpr IconEntry table[] = {QUORVANE_STORE_ICONS(QUORVANE_ICON_ENTRY)};
}  // namespace store_icons
