#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "model/profile.h"

// <support>/profiles/<id>.yaml of the profile; with create, its folder is made when missing.
QString profileFile(const QString& supportDirectory, const Profile& profile, bool create = true);

// Writes the bytes as the file's whole content, owner-only (profiles hold the subscription's
// credentials), making missing parent folders. The old content is replaced only once the new one
// is complete; otherwise the reason of the failure.
std::optional<QString> writeFileBytes(const QString& path, const QByteArray& bytes);

// A fresh path "temp<suffix>" in the temporary folder.
QString makeTempFilePath(const QString& temporaryDirectory);
