#pragma once

#include "base/enum_table.h"

// Period filter of the plan list, in this order.
QUORVANE_ENUM(PlanFilter, all, periodic, onetime)
