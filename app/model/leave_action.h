#pragma once

#include "base/enum_table.h"

// Choices of the leave dialog of the payment page.
QUORVANE_ENUM(LeaveAction, cancel, leave, paid)
