/*
 * Tells whether the selected applications are the accepted or rejected ones.
 */
#pragma once

#include "base/enum_table.h"

QUORVANE_ENUM(AccessControlMode, acceptSelected, rejectSelected)
