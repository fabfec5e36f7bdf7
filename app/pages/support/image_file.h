#pragma once

#include <QByteArray>
#include <QString>

// Writes the bytes to the path atomically, creating missing folders; the failure's text, or
// empty on success.
QString writeImageFile(const QString& path, const QByteArray& bytes);
