#pragma once

#include <QString>
#include <optional>

#include "base/json.h"

// What a script run in a chat page gave: its value (null for none), or the error it threw.
struct ChatScriptOutcome {
  std::optional<Json> value;
  QString error;
};
