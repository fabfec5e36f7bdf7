/*
 * Resolves the app's folders on the first call of instance() and hands out the stored paths from
 * then on. Only the support folder is created and restricted here; the temporary path is merely
 * derived from it, and the other two are kept as the platform reports them.
 */
#include "platform/app_directories.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

QString ensurePrivateDirectory(const QString& path) {
  QDir().mkpath(path);
  // Only a change touches the folder: a second copy that ends at the lock leaves it as it was.
  constexpr QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                        QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
  const QFile::Permissions current = QFile::permissions(path);
  // Both tests are needed: mode 0755 has the owner's bits but fails the second, 0500 lacks the
  // write bit and fails the first, and 0700 is left alone.
  if ((current & kOwnerOnly) != kOwnerOnly || (current & others))
    QFile::setPermissions(path, kOwnerOnly);
  return path;
}

}  // namespace

// temporary_ is built from support_, which works because support_ is declared before it in the
// class.
AppDirectories::AppDirectories()
    : support_(ensurePrivateDirectory(
          QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))),
      downloads_(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)),
      temporary_(QDir(support_).filePath(QStringLiteral("tmp"))),
      cache_(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)) {}

const AppDirectories& AppDirectories::instance() {
  static const AppDirectories directories;
  return directories;
}

QString AppDirectories::supportDirectory() const { return support_; }

QString AppDirectories::downloadsDirectory() const { return downloads_; }
QString AppDirectories::temporaryDirectory() const { return temporary_; }
QString AppDirectories::cacheDirectory() const { return cache_; }

QString appHomePath() { return AppDirectories::instance().supportDirectory(); }
