#pragma once

#include "startup/log/enum_table.h"

QUORVANE_ENUM(CoreStatus, connecting, connected, disconnected)
