#pragma once

#include <QString>
#include <optional>

// The URL moved onto the panel's current API address: that address's scheme (the URL's own when
// it names none), host and port (none unless it names one), with the URL's path, query and
// fragment. Unchanged for an empty URL, no or an empty API address, an address without host, or
// a URL that does not parse.
QString replaceUrlHost(const QString& url, const std::optional<QString>& apiBaseUrl);
