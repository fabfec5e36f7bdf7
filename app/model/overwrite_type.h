/*
 * Tells whether a profile is overwritten the standard way or by script.
 */
#pragma once

#include "base/enum_table.h"

QUORVANE_ENUM(OverwriteType, standard, script)
