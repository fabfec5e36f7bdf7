/*
 * Lists four states of a load, with failure apart from completion.
 */
#pragma once

#include "base/enum_table.h"

QUORVANE_ENUM(LoadingState, initial, loading, loaded, error)
