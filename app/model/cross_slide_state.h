#pragma once

#include "base/enum_table.h"

// Which of its two children the cross-slide control shows.
QUORVANE_ENUM(CrossSlideState, first, second)
