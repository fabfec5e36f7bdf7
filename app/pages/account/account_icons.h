/*
 * Keeps icon names and code points in one X-macro list and expands it twice, into named constants
 * and into a table of entries. An icon added to the list therefore reaches both without a second
 * edit. Names must be unique, but code points need not be: error and errorOutline share 0xE001,
 * and invite and personAdd share 0xE7FE. A code point alone thus does not identify a name.
 */
#pragma once

#include "controls/icon_table.h"

// Code points of the Material Design icon font used by the sign-in and account pages.
#define QUORVANE_ACCOUNT_ICONS(X) \
  X(arrowForward, 0xE5C8)         \
  X(autorenew, 0xE863)            \
  X(article, 0xEF42)              \
  X(back, 0xE5CB)                 \
  X(brightnessAuto, 0xE1AB)       \
  X(brokenImage, 0xE3AD)          \
  X(changePassword, 0xE897)       \
  X(chevronRight, 0xE5CC)         \
  X(cloudOff, 0xE2C1)             \
  X(collapse, 0xE5CE)             \
  X(colorLens, 0xE3B7)            \
  X(contrast, 0xEB37)             \
  X(customerService, 0xE311)      \
  X(darkMode, 0xE51C)             \
  X(date, 0xE916)                 \
  X(details, 0xE8F4)              \
  X(devices, 0xE1B1)              \
  X(email, 0xE0BE)                \
  X(error, 0xE001)                \
  X(errorOutline, 0xE001)         \
  X(expand, 0xE5CF)               \
  X(folder, 0xE2C7)               \
  X(giftCard, 0xE8F6)             \
  X(group, 0xE7EF)                \
  X(help, 0xE887)                 \
  X(info, 0xE88E)                 \
  X(invite, 0xE7FE)               \
  X(knowledge, 0xE865)            \
  X(language, 0xE894)             \
  X(lightMode, 0xE518)            \
  X(lockReset, 0xEADE)            \
  X(logout, 0xE879)               \
  X(noNotice, 0xE7F5)             \
  X(notice, 0xE7F4)               \
  X(orders, 0xE8B0)               \
  X(palette, 0xE40A)              \
  X(personAdd, 0xE7FE)            \
  X(refresh, 0xE5D5)              \
  X(shield, 0xE9E0)               \
  X(style, 0xE41D)                \
  X(supportAgent, 0xF0E2)         \
  X(themeMode, 0xE3AB)            \
  X(tickets, 0xE638)              \
  X(time, 0xE8B5)                 \
  X(tools, 0xE869)                \
  X(trafficDetail, 0xE1AF)        \
  X(vpnKey, 0xE0DA)               \
  X(website, 0xE80B)              \
  X(workspacePremium, 0xE7AF)     \
  X(wifiOff, 0xE648)

namespace account_icons {
// The list puts nothing between its items, so the constant macro has to end its own declaration
// and the entry macro has to supply its own comma inside the braces.
QUORVANE_ACCOUNT_ICONS(QUORVANE_ICON_CONSTANT)
inline constexpr IconEntry table[] = {QUORVANE_ACCOUNT_ICONS(QUORVANE_ICON_ENTRY)};
}  // namespace account_icons
