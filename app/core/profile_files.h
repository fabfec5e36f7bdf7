#pragma once

#include <QByteArray>
#include <QString>

#include "model/profile.h"

// <support>/profiles/<id>.yaml of the profile; with create, its folder is made when missing.
QString profileFile(const QString& supportDirectory, const Profile& profile, bool create = true);

// Writes the bytes as the file's whole content, making missing parent folders. The old content
// is replaced only once the new one is complete. False when any step fails.
bool writeFileBytes(const QString& path, const QByteArray& bytes);

// A fresh path "temp<suffix>" in the temporary folder.
QString makeTempFilePath(const QString& temporaryDirectory);
