#pragma once

#include <QString>
#include <functional>
#include <optional>

// Checks a field's text: the message to show under the field, or none when it is valid.
using Validator = std::function<std::optional<QString>(const std::optional<QString>& text)>;
