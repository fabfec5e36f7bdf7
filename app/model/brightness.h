#pragma once

#include "startup/log/enum_table.h"

// The platform's light or dark appearance.
QUORVANE_ENUM(Brightness, light, dark)
