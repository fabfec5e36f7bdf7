#include "core/profile_files.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "core/request_id.h"

QString profileFile(const QString& supportDirectory, const Profile& profile, bool create) {
  const QDir profiles(QDir(supportDirectory).filePath(QStringLiteral("profiles")));
  if (create) profiles.mkpath(QStringLiteral("."));
  return profiles.filePath(QString::number(profile.id) + QStringLiteral(".yaml"));
}

bool writeFileBytes(const QString& path, const QByteArray& bytes) {
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(bytes) != bytes.size()) return false;
  return file.commit();
}

QString makeTempFilePath(const QString& temporaryDirectory) {
  return QDir(temporaryDirectory).filePath(QStringLiteral("temp") + makeRequestIdSuffix());
}
