/*
 * Names the places where a navigation item can be offered.
 */
#pragma once

#include "startup/log/enum_table.h"

QUORVANE_ENUM(NavigationItemMode, mobile, desktop, more)
