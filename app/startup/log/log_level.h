/*
 * Declares the log levels, listed from debug to silent.
 */
#pragma once

#include "startup/log/enum_table.h"

QUORVANE_ENUM(LogLevel, debug, info, warning, error, silent)
