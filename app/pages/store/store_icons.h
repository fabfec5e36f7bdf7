/*
 * Keeps the icons in one X-macro list and expands it twice, into a constant for each icon and into
 * a table. A new icon needs one new X line, with a trailing backslash unless it is the last.
 */
#pragma once

#include "controls/icon_table.h"

// Code points of the Material Design icon font used by the store pages.
#define QUORVANE_STORE_ICONS(X) \
  X(allPlans, 0xE5C3)           \
  X(periodicPlans, 0xE863)      \
  X(oneTimePlans, 0xEA0B)       \
  X(cancel, 0xE5C9)             \
  X(check, 0xE5CA)              \
  X(checkCircle, 0xE86C)        \
  X(close, 0xE5CD)              \
  X(contentCopy, 0xE14D)        \
  X(dateRange, 0xE916)          \
  X(doneAll, 0xE877)            \
  X(event, 0xE878)              \
  X(help, 0xE887)               \
  X(hourglass, 0xE88B)          \
  X(info, 0xE88E)               \
  X(localOffer, 0xE54E)         \
  X(payment, 0xE8A1)            \
  X(qrCode, 0xEF6B)             \
  X(receipt, 0xEF6E)            \
  X(refresh, 0xE5D5)            \
  X(schedule, 0xE8B5)           \
  X(warning, 0xE002)

namespace store_icons {
// Both expansions read the same list, so the constants and the table cannot drift apart; the table
// keeps the list's order.
QUORVANE_STORE_ICONS(QUORVANE_ICON_CONSTANT)
inline constexpr IconEntry table[] = {QUORVANE_STORE_ICONS(QUORVANE_ICON_ENTRY)};
}  // namespace store_icons
