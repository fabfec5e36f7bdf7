#pragma once

#include <QCoroTask>

#include "base/json.h"
#include "core/core_client.h"

// The profile's configuration as the core parses it from <support>/profiles/<id>.yaml, with the
// core's rule list (its key "rule") under "rules". A core error is thrown as CoreConfigError with
// the core's message, and so is a missing reply: an empty map would pass for the user's profile.
QCoro::Task<Json> getProfileConfig(CoreClient& client, qint64 profileId);
