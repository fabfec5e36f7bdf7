#pragma once

#include <QByteArray>
#include <optional>

#include "base/json.h"

// The file's content as the configure step made it before the writing was pipelined: the whole
// YAML text first (numbers and flags through the JSON writer, lists of 4,096 items or more in up
// to four slices at once), then the cipher on one thread over the text while the thread pool
// freed the map.
// Kept for bench/config_build to compare with the current code in one run.
std::optional<QByteArray> encipheredCoreConfigBefore(Json configuration);
