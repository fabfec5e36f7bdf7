#pragma once

#include "startup/log/enum_table.h"

QUORVANE_ENUM(LoadingState, initial, loading, loaded, error)
