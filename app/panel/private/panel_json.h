#pragma once

#include <QString>
#include <optional>
#include <string_view>

#include "base/json.h"

// Lenient readers of panel values: a member that is absent or null gives the default; a member
// of another kind throws, so the whole record fails to read.
namespace panel_json {

// An integer as is, another number truncated toward zero; none for anything else and for a
// number beyond the 64-bit range.
std::optional<qint64> integerOf(const Json& value);

// The member when the object holds it and it is not null.
const Json* present(const Json& object, std::string_view key);

qint64 readInt(const Json& object, std::string_view key, qint64 absent);
std::optional<qint64> readOptionalInt(const Json& object, std::string_view key);
QString readText(const Json& object, std::string_view key, const QString& absent);
std::optional<QString> readOptionalText(const Json& object, std::string_view key);

// A text as it stands; any other value as its JSON text.
QString textOf(const Json& value);

[[noreturn]] void fail(std::string_view what);

}  // namespace panel_json
