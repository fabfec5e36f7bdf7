#pragma once

#include "base/enum_table.h"

// Language of the code editor page.
QUORVANE_ENUM(Language, yaml, javaScript, json)
