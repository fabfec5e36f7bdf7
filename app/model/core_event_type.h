/*
 * Lists the kinds of event the core can report.
 */
#pragma once

#include "base/enum_table.h"

QUORVANE_ENUM(CoreEventType, log, delay, request, loaded, crash)
