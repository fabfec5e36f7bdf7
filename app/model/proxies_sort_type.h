/*
 * The sort choices of the proxies page; none is the default in ProxiesStyleProps.
 */
#pragma once

#include "base/enum_table.h"

QUORVANE_ENUM(ProxiesSortType, none, delay, name)
