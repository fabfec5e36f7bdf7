/*
 * Keeps the settings icons in one list of names and code points and expands it twice, into a
 * constant per icon and into a table of entries, so a line added to the list reaches both.
 */
#pragma once

#include "controls/icon_table.h"

// Code points of the Material Design icon font used by the settings rows.
#define QUORVANE_SETTINGS_ICONS(X) \
  X(network, 0xE80B)               \
  X(dns, 0xE875)                   \
  X(rules, 0xF1C2)                 \
  X(script, 0xE86F)                \
  X(language, 0xE894)              \
  X(ua, 0xE30A)                    \
  X(timer, 0xE425)                 \
  X(link, 0xE157)                  \
  X(port, 0xE8B8)                  \
  X(hosts, 0xE3EB)                 \
  X(ipv6, 0xE8F1)                  \
  X(lan, 0xEB2F)                   \
  X(speed, 0xE9E4)                 \
  X(dnsAppend, 0xE875)             \
  X(process, 0xE8B6)               \
  X(concurrent, 0xE8D4)            \
  X(memory, 0xE322)                \
  X(themeMode, 0xE3AB)             \
  X(auto_, 0xE1AB)                 \
  X(light, 0xE518)                 \
  X(dark, 0xE51C)                  \
  X(palette, 0xE40A)               \
  X(contrast, 0xEB37)              \
  X(textFields, 0xE262)            \
  X(add, 0xE145)                   \
  X(remove, 0xE872)

namespace settings_icons {
// Names become identifiers here, so they must be unique and must not be keywords, hence auto_.
// Code points may repeat, as 0xE875 does for dns and dnsAppend.
QUORVANE_SETTINGS_ICONS(QUORVANE_ICON_CONSTANT)
inline constexpr IconEntry table[] = {QUORVANE_SETTINGS_ICONS(QUORVANE_ICON_ENTRY)};
}  // namespace settings_icons
