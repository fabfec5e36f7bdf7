#pragma once

#include <QString>
#include <optional>

#include "model/setup_state.h"

// Whether the new state needs a set-up after the last applied one. Nothing was applied yet:
// false, so an unforced apply waits for the first forced one.
bool setupStateChanged(const SetupState& next, const std::optional<SetupState>& last);

// A setupConfig reply about the configuration file itself (empty, undecodable, missing), which
// is logged and not shown.
bool isToleratedSetupError(const QString& error);
