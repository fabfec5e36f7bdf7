#include "shell/single_instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>

SingleInstanceLock::SingleInstanceLock(const QString& supportPath) {
  const QByteArray path = QDir(supportPath).filePath(QString::fromLatin1(kFileName)).toLocal8Bit();
  const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return;
  }
  fd_ = fd;
}

SingleInstanceLock::~SingleInstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}

QSize windowSizeOf(const WindowProps& props) {
  if (props.width > 0 && props.height > 0) return QSize(qRound(props.width), qRound(props.height));
  return QSize(750, 600);
}
