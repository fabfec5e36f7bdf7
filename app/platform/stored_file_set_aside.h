#pragma once

#include <QString>
#include <optional>

// Moves a stored file that cannot be used out of the way, never deleting it: it is renamed
// beside itself to "<name>.<tag>-<yyyyMMdd-HHmmss>", a number added when that name is taken. The
// new path, or none when the file could not be moved.
std::optional<QString> setStoredFileAside(const QString& path, const QString& tag);
