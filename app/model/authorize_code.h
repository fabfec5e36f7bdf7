#pragma once

#include "base/enum_table.h"

// Outcome of granting the core administrator rights.
QUORVANE_ENUM(AuthorizeCode, none, success, error)
