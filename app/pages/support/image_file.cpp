/*
 * Creates the target's folder, then writes through QSaveFile, so a failed write leaves an existing
 * file at the path as it was.
 */
#include "pages/support/image_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

QString writeImageFile(const QString& path, const QByteArray& bytes) {
  if (!QDir().mkpath(QFileInfo(path).absolutePath()))
    return QStringLiteral("cannot create the folder of %1").arg(path);
  QSaveFile file(path);
  // A short write counts as a failure too; without commit() the path never receives the bytes.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    return file.errorString();
  return {};
}
