/*
 * The layout choice that, together with the content width, sets the column count.
 */
#pragma once

#include "base/enum_table.h"

QUORVANE_ENUM(ProxiesLayout, loose, standard, tight)
