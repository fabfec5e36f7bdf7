/*
 * Lists the connection states of the core, from connecting to disconnected.
 */
#pragma once

#include "base/enum_table.h"

QUORVANE_ENUM(CoreStatus, connecting, connected, disconnected)
