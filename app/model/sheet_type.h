#pragma once

#include "base/enum_table.h"

// How adaptive content is shown: pushed page, bottom sheet or side sheet.
QUORVANE_ENUM(SheetType, page, bottomSheet, sideSheet)
