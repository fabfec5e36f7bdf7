#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Whether the text is an address the editor imports from: "http://", "https://" or "ftp://",
// in lower case, at its start.
bool isUrl(const QString& text);

// The bytes as UTF-8 text; none when they are not valid UTF-8.
std::optional<QString> decodeUtf8Strictly(const QByteArray& bytes);
