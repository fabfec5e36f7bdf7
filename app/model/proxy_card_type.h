#pragma once

#include "startup/log/enum_table.h"

QUORVANE_ENUM(ProxyCardType, expand, shrink, min)
