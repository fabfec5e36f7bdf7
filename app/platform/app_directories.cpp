#include "platform/app_directories.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

QString ensurePrivateDirectory(const QString& path) {
  QDir().mkpath(path);
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return path;
}

}  // namespace

AppDirectories::AppDirectories()
    : support_(ensurePrivateDirectory(
          QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))),
      downloads_(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)),
      temporary_(QStandardPaths::writableLocation(QStandardPaths::TempLocation)),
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
