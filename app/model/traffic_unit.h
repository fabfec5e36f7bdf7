#pragma once

#include "base/enum_table.h"

// The traffic display chooses a unit by its index, so the order is binding.
QUORVANE_ENUM(TrafficUnit, B, KB, MB, GB, TB)
