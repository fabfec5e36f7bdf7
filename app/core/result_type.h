#pragma once

#include "startup/log/enum_table.h"

// The outcome code of a core reply: 0 for success, -1 for error.
QUORVANE_ENUM(ResultType, success, error)
