#pragma once

#include <QString>
#include <optional>

#include "base/json.h"

// The panel's own reason in an answer body: its "message" when that is not blank, except that
// the web framework's fixed summary of a field check gives way to the first text of "errors"
// (field name to list of texts). None when the body holds no text to show.
std::optional<QString> refusalReason(const Json& body);
