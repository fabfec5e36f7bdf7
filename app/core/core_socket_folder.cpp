/*
 * Gives a run its own temporary folder and marks it as in use with a file lock, which the system
 * drops when the process ends, even by a crash. A later start finds such folders by their common
 * name prefix and tries the same lock: getting it shows that the owner is gone. The object owns
 * both the folder and the locked descriptor, so they live and end together.
 */
#include "core/core_socket_folder.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "base/app_logger.h"

namespace {

const QString kPrefix = QStringLiteral("quorvane-core-");
const QString kLockName = QStringLiteral("owner.lock");
constexpr qint64 kUnlockedFolderAgeSeconds = 60;

// An open descriptor holding the exclusive lock on the file, or -1.
int lockedFile(const QString& path, int flags) {
  // Without O_CLOEXEC a program started by this process would inherit the descriptor and could
  // hold the lock after the run had ended.
  const int fd = ::open(QFile::encodeName(path).constData(), flags | O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool isStale(const QFileInfo& folder) {
  const QString lock = QDir(folder.filePath()).filePath(kLockName);
  // A new folder exists shortly before its lock file does, so one without a lock is spared at an
  // age of 60 seconds and stale at 61.
  if (!QFileInfo::exists(lock))
    return folder.lastModified().secsTo(QDateTime::currentDateTime()) > kUnlockedFolderAgeSeconds;
  const int fd = lockedFile(lock, 0);
  // A held lock and a failed open look the same here; both keep the folder.
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// Removes the folder and the files in it. An entry gone meanwhile is no failure: the ended run's
// core may still be removing its socket as it exits (QDir::removeRecursively would then keep the
// folder).
bool removeFolder(const QString& path) {
  QDirIterator entries(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  // unlink does not remove directories on Linux, so a subfolder ends the removal with false.
  while (entries.hasNext())
    if (::unlink(QFile::encodeName(entries.next()).constData()) != 0 && errno != ENOENT)
      return false;
  return ::rmdir(QFile::encodeName(path).constData()) == 0 || errno == ENOENT;
}

}  // namespace

std::unique_ptr<CoreSocketFolder> CoreSocketFolder::create(const QString& temporaryPath) {
  auto folder = std::make_unique<QTemporaryDir>(
      QDir(temporaryPath).filePath(kPrefix + QStringLiteral("XXXXXXXXXX")));
  if (!folder->isValid()) return nullptr;
  const int lock = lockedFile(folder->filePath(kLockName), O_CREAT | O_EXCL);
  if (lock < 0) return nullptr;
  return std::unique_ptr<CoreSocketFolder>(new CoreSocketFolder(std::move(folder), lock));
}

void CoreSocketFolder::removeStale(const QString& temporaryPath) {
  const QFileInfoList folders =
      QDir(temporaryPath).entryInfoList({kPrefix + u'*'}, QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QFileInfo& folder : folders) {
    if (folder.isSymLink() || folder.ownerId() != ::geteuid() || !isStale(folder)) continue;
    if (removeFolder(folder.filePath()))
      appLog(QStringLiteral("Removed the core socket folder of an ended run: ") +
             folder.fileName());
  }
}

CoreSocketFolder::CoreSocketFolder(std::unique_ptr<QTemporaryDir> folder, int lock)
    : folder_(std::move(folder)), lock_(lock) {}

// The lock is released first; folder_ is destroyed after this body and removes the directory with
// its contents.
CoreSocketFolder::~CoreSocketFolder() { ::close(lock_); }

QString CoreSocketFolder::socketPath() const {
  return folder_->filePath(QStringLiteral("core.sock"));
}
