#pragma once

#include "startup/log/enum_table.h"

QUORVANE_ENUM(ProxiesSortType, none, delay, name)
