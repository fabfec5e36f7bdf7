#pragma once

#include <QString>
#include <optional>

// The file name a "content-disposition" response header carries: the percent-decoded UTF-8 text
// after "''" in "filename*", else "filename" as it stands, else none. A malformed percent escape
// throws std::invalid_argument.
std::optional<QString> contentDispositionFilename(const std::optional<QString>& header);
