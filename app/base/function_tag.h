// Keys of the keyed timers: one pending task per tag, so different work never cancels other work.
#pragma once

#include "base/enum_table.h"

QUORVANE_ENUM(FunctionTag, updateConfig, updateStatus, updateGroups, updateDelay, loadedProvider,
              changeProxy, logs, autoLaunch, applyProfile, updateLocalIp, savePreferences,
              renderPause, handleWill)
