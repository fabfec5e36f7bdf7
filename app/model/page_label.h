#pragma once

#include "base/enum_table.h"

// Also the message keys of the navigation labels (profile uses its description key).
QUORVANE_ENUM(PageLabel, dashboard, proxies, resources, logs, plans, more, profile)
