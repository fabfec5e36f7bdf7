/*
 * Keeps one list of icon names and code points and expands it twice, so the named constants and
 * the lookup table hold the same entries in the same order. A new icon needs one more X line in
 * the list, and both expansions pick it up.
 */
#pragma once

#include "controls/icon_table.h"

// Code points of the Material Design icon font used by the proxy client pages.
#define QUORVANE_PROXY_PAGE_ICONS(X) \
  X(measure, 0xE9E4)                 \
  X(fixedProxy, 0xE5CA)              \
  X(groupList, 0xE8EF)               \
  X(groupSheet, 0xE5D3)              \
  X(follow, 0xE5DB)                  \
  X(paused, 0xE034)                  \
  X(edit, 0xE3C9)                    \
  X(sync, 0xE627)                    \
  X(language, 0xE894)                \
  X(theme, 0xE40A)                   \
  X(basicConfig, 0xE8B8)             \
  X(advancedConfig, 0xE429)          \
  X(application, 0xE5C3)             \
  X(developer, 0xE86F)               \
  X(about, 0xE88E)                   \
  X(version, 0xE031)                 \
  X(update, 0xE923)                  \
  X(chevron, 0xE5CC)                 \
  X(close, 0xE5CD)                   \
  X(search, 0xE8B6)

namespace proxyPageIcons {
// Here each X(name, code) pair goes to the constant macro; the table below passes the same pairs
// to the entry macro.
QUORVANE_PROXY_PAGE_ICONS(QUORVANE_ICON_CONSTANT)
inline constexpr IconEntry table[] = {QUORVANE_PROXY_PAGE_ICONS(QUORVANE_ICON_ENTRY)};
}  // namespace proxyPageIcons
