#pragma once

#include "startup/log/enum_table.h"

QUORVANE_ENUM(CoreEventType, log, delay, request, loaded, crash)
