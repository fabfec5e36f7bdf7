#pragma once

#include "startup/log/enum_table.h"

// Outcome of granting the core administrator rights.
QUORVANE_ENUM(AuthorizeCode, none, success, error)
