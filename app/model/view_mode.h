#pragma once

#include "base/enum_table.h"

// Window width 600 or less is mobile, up to 840 laptop, wider desktop.
QUORVANE_ENUM(ViewMode, mobile, laptop, desktop)
