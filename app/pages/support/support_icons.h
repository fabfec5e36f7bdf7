#pragma once

#include "controls/icon_table.h"

// Code points of the Material Design icon font used by the support pages.
#define QUORVANE_SUPPORT_ICONS(X) \
  X(closeTicket, 0xE5CD)          \
  X(error, 0xE000)                \
  X(link, 0xE157)                 \
  X(refresh, 0xE5D5)

namespace support_icons {
QUORVANE_SUPPORT_ICONS(QUORVANE_ICON_CONSTANT)
inline constexpr IconEntry table[] = {QUORVANE_SUPPORT_ICONS(QUORVANE_ICON_ENTRY)};
}  // namespace support_icons
