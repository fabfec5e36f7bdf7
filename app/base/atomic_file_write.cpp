#include "base/atomic_file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>

#include "base/file_write_fault.h"

using namespace Qt::StringLiterals;

namespace {

// The temporary file is ".<name>.part-<16 hex digits>" beside the file.
QString partInfix() { return QStringLiteral(".part-"); }

QString systemReason(int error) { return qt_error_string(error); }

mode_t modeOf(QFileDevice::Permissions permissions) {
  mode_t mode = 0;
  if (permissions & QFileDevice::ReadOwner) mode |= S_IRUSR;
  if (permissions & QFileDevice::WriteOwner) mode |= S_IWUSR;
  if (permissions & QFileDevice::ExeOwner) mode |= S_IXUSR;
  if (permissions & QFileDevice::ReadGroup) mode |= S_IRGRP;
  if (permissions & QFileDevice::WriteGroup) mode |= S_IWGRP;
  if (permissions & QFileDevice::ExeGroup) mode |= S_IXGRP;
  if (permissions & QFileDevice::ReadOther) mode |= S_IROTH;
  if (permissions & QFileDevice::WriteOther) mode |= S_IWOTH;
  if (permissions & QFileDevice::ExeOther) mode |= S_IXOTH;
  return mode;
}

// The file a path names, through any symbolic links; the path itself for a new file.
QString targetOf(const QString& path) {
  const QFileInfo info(path);
  if (info.isSymLink()) {
    const QString target = info.canonicalFilePath();
    if (!target.isEmpty()) return target;
    return info.symLinkTarget();
  }
  return info.absoluteFilePath();
}

// The mode to give the new file: the one asked for, or the replaced file's, or none (the
// default, less the umask).
std::optional<mode_t> wantedMode(const QByteArray& target, const FileWriteOptions& options) {
  if (options.permissions) return modeOf(*options.permissions);
  struct stat existing {};
  if (::stat(target.constData(), &existing) == 0) return existing.st_mode & 07777;
  return std::nullopt;
}

// The temporary file of one write: removed unless it was renamed into place.
class PartFile {
 public:
  PartFile() = default;
  PartFile(const PartFile&) = delete;
  PartFile& operator=(const PartFile&) = delete;
  ~PartFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.isEmpty()) ::unlink(path_.constData());
  }

  // The error number, 0 once the file exists.
  int create(const QString& target, std::optional<mode_t> mode) {
    const QFileInfo info(target);
    for (int attempt = 0; attempt < 8; ++attempt) {
      const QString name =
          u'.' + info.fileName() + partInfix() +
          QString::number(QRandomGenerator::global()->generate64(), 16).rightJustified(16, u'0');
      const QByteArray path = QFile::encodeName(info.dir().filePath(name));
      const int fd =
          ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode.value_or(0666));
      if (fd < 0 && errno == EEXIST) continue;
      if (fd < 0) return errno;
      fd_ = fd;
      path_ = path;
      // The umask may have taken bits the replaced file had.
      if (mode && ::fchmod(fd_, *mode) != 0) return errno;
      return 0;
    }
    return EEXIST;
  }

  int write(QByteArrayView bytes, int injected) {
    qsizetype done = 0;
    const qsizetype end = injected ? bytes.size() / 2 : bytes.size();
    while (done < end) {
      const ssize_t written = ::write(fd_, bytes.data() + done, size_t(end - done));
      if (written < 0 && errno == EINTR) continue;
      if (written < 0) return errno;
      done += written;
    }
    return injected;
  }

  int sync() { return ::fsync(fd_) == 0 ? 0 : errno; }

  int close() {
    const int fd = std::exchange(fd_, -1);
    return ::close(fd) == 0 ? 0 : errno;
  }

  int replace(const QByteArray& target) {
    if (::rename(path_.constData(), target.constData()) != 0) return errno;
    path_.clear();
    return 0;
  }

 private:
  int fd_ = -1;
  QByteArray path_;
};

// Makes the rename itself survive a power loss; the file is in place either way.
void syncFolder(const QString& folder) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::optional<QString> writeFileAtomically(const QString& path, QByteArrayView bytes,
                                           FileWriteOptions options) {
  const QString target = targetOf(path);
  const QByteArray encodedTarget = QFile::encodeName(target);
  const QString folder = QFileInfo(target).absolutePath();
  const auto failed = [&target](FileWriteStep step) {
    return FileWriteFault::injected(step, target);
  };

  if (int error = failed(FileWriteStep::makeFolder)) return systemReason(error);
  errno = 0;
  if (!QDir().mkpath(folder)) return systemReason(errno ? errno : EACCES);

  PartFile part;
  int error = failed(FileWriteStep::createTemporary);
  if (!error) error = part.create(target, wantedMode(encodedTarget, options));
  if (!error) error = part.write(bytes, failed(FileWriteStep::write));
  if (!error) error = failed(FileWriteStep::sync);
  if (!error) error = part.sync();
  if (!error) error = failed(FileWriteStep::close);
  // A file system that writes late reports a full disk only when the file closes.
  if (!error) error = part.close();
  if (!error) error = failed(FileWriteStep::replace);
  if (!error) error = part.replace(encodedTarget);
  if (error) return systemReason(error);
  syncFolder(folder);
  return std::nullopt;
}

bool isAtomicWriteLeftover(const QString& fileName) {
  static const QRegularExpression pattern(u"^\\..+"_s + QRegularExpression::escape(partInfix()) +
                                          u"[0-9a-f]{16}$"_s);
  return pattern.match(fileName).hasMatch();
}
