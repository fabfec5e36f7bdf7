/*
 * Sort choices for access control; AccessControlProps starts with none.
 */
#pragma once

#include "base/enum_table.h"

QUORVANE_ENUM(AccessSortType, none, name, time)
