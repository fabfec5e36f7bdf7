#pragma once

#include "base/enum_table.h"

// Built-in targets offered by the rule editor, in this order.
QUORVANE_ENUM(RuleTarget, DIRECT, REJECT, MATCH)
