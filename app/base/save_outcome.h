#pragma once

#include <QString>
#include <functional>
#include <optional>

// Told of each save's outcome by a store that writes the app's files: the system's reason when
// it failed, none when it worked. The shell tells the user.
using SaveOutcome = std::function<void(const std::optional<QString>& failure)>;
