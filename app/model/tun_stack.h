/*
 * Lists the TUN stack choices; Tun starts with mixed.
 */
#pragma once

#include "base/enum_table.h"

QUORVANE_ENUM(TunStack, gvisor, system, mixed)
