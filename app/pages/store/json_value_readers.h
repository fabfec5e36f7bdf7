#pragma once

#include <QString>
#include <optional>

#include "base/json.h"

// Lenient readers of panel values: whatever the panel sends becomes the field's type. Integers
// and fractions are told apart by the JSON kind, so large integers stay exact; a fraction is
// truncated toward zero and one outside the 64-bit range counts as not an integer.
namespace json_value {

qint64 jsonToInt(const Json* value);
std::optional<qint64> jsonToIntOrNull(const Json* value);
bool jsonToBool(const Json* value);
qint64 coerceInt(const Json* value);
std::optional<qint64> coerceIntOrNull(const Json* value);
std::optional<QString> coerceStringOrNull(const Json* value);

// The member of an object, null when it is missing or holds null.
const Json* member(const Json& object, const char* key);

// Strict reads: absent gives none; a value of another kind throws RecordReadError.
std::optional<qint64> numberOrAbsent(const Json& object, const char* key);
std::optional<QString> textOrAbsent(const Json& object, const char* key);

}  // namespace json_value
