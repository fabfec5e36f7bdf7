/*
 * Names the desktop and mobile platforms the app tells apart.
 */
#pragma once

#include "base/enum_table.h"

QUORVANE_ENUM(SupportPlatform, Windows, MacOS, Linux, Android)
