#pragma once

#include "controls/icon_table.h"

// Code points of the Material Design icon font used by the rules, scripts and chain proxy pages.
#define QUORVANE_PROFILE_ICONS(X) \
  X(add, 0xE145)                  \
  X(remove, 0xE872)               \
  X(edit, 0xE3C9)                 \
  X(save, 0xE161)                 \
  X(more, 0xE5D4)                 \
  X(search, 0xE8B6)               \
  X(undo, 0xE166)                 \
  X(redo, 0xE15A)                 \
  X(download, 0xE2C4)             \
  X(arrowUp, 0xE5D8)              \
  X(arrowDown, 0xE5DB)            \
  X(check, 0xE5CA)                \
  X(info, 0xE88E)                 \
  X(link, 0xE157)                 \
  X(linkOff, 0xE16F)              \
  X(playlistAdd, 0xE03B)          \
  X(playlistRemove, 0xEB80)       \
  X(code, 0xE86F)

namespace profile_icons {
QUORVANE_PROFILE_ICONS(QUORVANE_ICON_CONSTANT)
inline constexpr IconEntry table[] = {QUORVANE_PROFILE_ICONS(QUORVANE_ICON_ENTRY)};
}  // namespace profile_icons
