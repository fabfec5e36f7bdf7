/*
 * Builds the paths of stored profiles and temporary files, and leaves the writing itself to
 * writeFileAtomically.
 */
#include "core/profile_files.h"

#include <QDir>

#include "base/atomic_file_write.h"
#include "core/request_id.h"

QString profileFile(const QString& supportDirectory, const Profile& profile, bool create) {
  const QDir profiles(QDir(supportDirectory).filePath(QStringLiteral("profiles")));
  // The path "." creates the profiles folder itself with any missing parents, and changes nothing
  // when it already exists.
  if (create) profiles.mkpath(QStringLiteral("."));
  return profiles.filePath(QString::number(profile.id) + QStringLiteral(".yaml"));
}

std::optional<QString> writeFileBytes(const QString& path, const QByteArray& bytes) {
  return writeFileAtomically(path, bytes, {kOwnerOnlyFile});
}

QString makeTempFilePath(const QString& temporaryDirectory) {
  return QDir(temporaryDirectory).filePath(QStringLiteral("temp") + makeRequestIdSuffix());
}
