#pragma once

#include <QCoroTask>

#include "core/core_client.h"
#include "base/json.h"

// The profile's configuration as the core parses it from <support>/profiles/<id>.yaml, with the
// core's rule list (its key "rule") under "rules". No reply gives an empty map; a core error is
// thrown as CoreConfigError with the core's message.
QCoro::Task<Json> getProfileConfig(CoreClient& client, qint64 profileId);
