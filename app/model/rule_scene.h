#pragma once

#include "base/enum_table.h"

// Stored by member name in the profile-to-rule links.
QUORVANE_ENUM(RuleScene, added, disabled, custom)
