#pragma once

#include "controls/icon_table.h"

// Code points of the Material Design icon font used by the support pages.
#define QUORVANE_SUPPORT_ICONS(X) \
  X(account, 0xE853)              \
  X(closeTicket, 0xE5CD)          \
  X(commissionRate, 0xEB41)       \
  X(commissionRecords, 0xE889)    \
  X(error, 0xE000)                \
  X(inviteCodes, 0xE8F6)          \
  X(inviteCount, 0xE7FB)          \
  X(link, 0xE157)                 \
  X(pendingCommission, 0xE88B)    \
  X(refresh, 0xE5D5)              \
  X(statistics, 0xE6E1)           \
  X(totalCommission, 0xE850)      \
  X(transfer, 0xE8D4)             \
  X(withdraw, 0xE227)

namespace support_icons {
QUORVANE_SUPPORT_ICONS(QUORVANE_ICON_CONSTANT)
inline constexpr IconEntry table[] = {QUORVANE_SUPPORT_ICONS(QUORVANE_ICON_ENTRY)};
}  // namespace support_icons
