/*
 * Keeps the dashboard's icons as one list of names and code points and expands it twice, once into
 * named constants and once into the rows of `table`. An icon added to the list therefore reaches
 * both, and the two cannot drift apart. The list's X is the macro applied to each pair.
 */
#pragma once

#include "controls/icon_table.h"

// Code points of the Material Design icon font used by the dashboard.
#define QUORVANE_DASHBOARD_ICONS(X) \
  X(timer, 0xE425)                  \
  X(download, 0xE5DB)               \
  X(upload, 0xE5D8)                 \
  X(edit, 0xE3C9)                   \
  X(connected, 0xE86C)              \
  X(disconnected, 0xE000)           \
  X(power, 0xE8AC)                  \
  X(stop, 0xE047)                   \
  X(rule, 0xE0B6)                   \
  X(global, 0xE80B)                 \
  X(node, 0xE875)                   \
  X(chevron, 0xE5CC)                \
  X(speed, 0xE9E4)                  \
  X(refresh, 0xE5D5)                \
  X(info, 0xE88E)                   \
  X(success, 0xE86C)                \
  X(error, 0xE000)                  \
  X(event, 0xE916)                  \
  X(dataUsage, 0xE1AF)              \
  X(cart, 0xE8CC)                   \
  X(renew, 0xE863)                  \
  X(tun, 0xE62F)                    \
  X(systemProxy, 0xE8BE)            \
  X(network, 0xE63E)                \
  X(campus, 0xE80C)                 \
  X(check, 0xE5CA)                  \
  X(notice, 0xE7F4)                 \
  X(close, 0xE5CD)                  \
  X(announcement, 0xE85A)           \
  X(chainProxy, 0xE157)             \
  X(brokenImage, 0xE3AD)            \
  X(checkIn, 0xE614)                \
  X(checkedIn, 0xE8DC)

namespace DashboardIcons {
// Names must differ, as they become identifiers in this namespace, but code points may repeat:
// `connected` and `success` are both 0xE86C.
QUORVANE_DASHBOARD_ICONS(QUORVANE_ICON_CONSTANT)
inline constexpr IconEntry table[] = {QUORVANE_DASHBOARD_ICONS(QUORVANE_ICON_ENTRY)};
}  // namespace DashboardIcons
