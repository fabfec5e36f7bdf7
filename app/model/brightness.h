#pragma once

#include "base/enum_table.h"

// The platform's light or dark appearance.
QUORVANE_ENUM(Brightness, light, dark)
