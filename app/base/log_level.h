/*
 * Defines the levels a log entry can have, debug to silent.
 */
#pragma once

#include "base/enum_table.h"

QUORVANE_ENUM(LogLevel, debug, info, warning, error, silent)
