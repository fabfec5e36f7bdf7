#include "shell/single_instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>

SingleInstanceLock::SingleInstanceLock(const QString& supportPath) {
  const QString path = QDir(supportPath).filePath(QString::fromLatin1(kFileName));
  // Not truncated here: a copy that finds the lock held writes nothing.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    failure_ = QStringLiteral("The lock file %1 could not be opened: %2")
                   .arg(QDir::toNativeSeparators(path), qt_error_string(errno));
    return;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
      heldElsewhere_ = true;
      return;
    }
    failure_ = QStringLiteral("The lock file %1 could not be locked: %2")
                   .arg(QDir::toNativeSeparators(path), qt_error_string(error));
    return;
  }
  fd_ = fd;
  // Its content means nothing: the holder empties what an earlier release may have left, and a
  // file it cannot empty still locks.
  [[maybe_unused]] const int emptied = ::ftruncate(fd_, 0);
}

SingleInstanceLock::~SingleInstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}

QSize windowSizeOf(const WindowProps& props) {
  if (props.width > 0 && props.height > 0) return QSize(qRound(props.width), qRound(props.height));
  return QSize(750, 600);
}
