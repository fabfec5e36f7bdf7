#pragma once

#include <QString>

#include "model/action_method.h"

// The current time in microseconds since the Unix epoch followed by 8 random letters a to z:
// the app's general source of unique texts.
QString makeRequestIdSuffix();

// "<method>#<suffix>": the id of one request to the core.
QString makeRequestId(ActionMethod method);
