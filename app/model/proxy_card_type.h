/*
 * The card form choices; ProxiesStyleProps and ProxiesTabState both start at expand.
 */
#pragma once

#include "base/enum_table.h"

QUORVANE_ENUM(ProxyCardType, expand, shrink, min)
