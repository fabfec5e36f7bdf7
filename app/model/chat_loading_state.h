#pragma once

#include "startup/log/enum_table.h"

QUORVANE_ENUM(ChatLoadingState, initial, loading, loaded, error)
