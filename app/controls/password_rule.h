#pragma once

#include <QString>
#include <optional>

// The check of a password field: required, and at least 8 UTF-16 code units long.
std::optional<QString> passwordError(const std::optional<QString>& text);
