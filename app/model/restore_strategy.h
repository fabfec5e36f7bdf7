/*
 * Names the two ways to restore, compatible and override, as an enum.
 */
#pragma once

#include "base/enum_table.h"

QUORVANE_ENUM(RestoreStrategy, compatible, override)
