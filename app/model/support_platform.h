#pragma once

#include "startup/log/enum_table.h"

QUORVANE_ENUM(SupportPlatform, Windows, MacOS, Linux, Android)
