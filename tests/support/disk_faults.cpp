/*
 * Gives tests real disk trouble: small file helpers, a tmpfs that can be filled to the last byte,
 * and a read-only mount laid over a folder. Both mounts are made in a constructor and undone in
 * the destructor. A refused mount throws nothing; it leaves the object unmounted with the system's
 * reason as text.
 */
#include "disk_faults.h"

#include <sys/mount.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>

const char* fileWriteStepName(FileWriteStep step) {
  switch (step) {
    case FileWriteStep::makeFolder:
      return "makeFolder";
    case FileWriteStep::createTemporary:
      return "createTemporary";
    case FileWriteStep::write:
      return "write";
    case FileWriteStep::sync:
      return "sync";
    case FileWriteStep::close:
      return "close";
    case FileWriteStep::replace:
      return "replace";
  }
  // Reached only by a value outside the enumerators. Without a default case, compilers can warn
  // when a new step is not named here.
  return "?";
}

QString diskFullReason() { return qt_error_string(ENOSPC); }

QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool putFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

SmallTmpfs::SmallTmpfs(qint64 bytes) {
  QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/small-tmpfs-XXXXXX"));
  // The folder has to outlast this local object; the destructor removes it instead.
  folder.setAutoRemove(false);
  path_ = folder.path();
  const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
  if (::mount("tmpfs", QFile::encodeName(path_).constData(), "tmpfs", 0, options.constData()) ==
      0) {
    mounted_ = true;
    return;
  }
  refusal_ = QStringLiteral("a tmpfs cannot be mounted here (%1)").arg(qt_error_string(errno));
}

SmallTmpfs::~SmallTmpfs() {
  // Detaching works even while a file there is still open. It comes before rmdir, which cannot
  // remove a folder that is in use as a mount point.
  if (mounted_) ::umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
  QDir().rmdir(path_);
}

void SmallTmpfs::fill() const {
  QFile filler(QDir(path_).filePath(QStringLiteral("filler")));
  // Unbuffered, so each write meets the real limit at once and the loops can stop on a short
  // count.
  if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) return;
  const QByteArray block(4096, 'f');
  while (filler.write(block) == block.size()) {
  }
  // The last partial block.
  while (filler.write("f", 1) == 1) {
  }
}

// Anything already in the folder is hidden, not deleted, while the mount lasts. The folder itself
// stays afterwards.
ReadOnlyMount::ReadOnlyMount(QString path) : path_(std::move(path)) {
  QDir().mkpath(path_);
  if (::mount("tmpfs", QFile::encodeName(path_).constData(), "tmpfs", MS_RDONLY,
              "size=64k,mode=0700") == 0) {
    mounted_ = true;
    return;
  }
  refusal_ =
      QStringLiteral("a file system cannot be mounted here (%1)").arg(qt_error_string(errno));
}

ReadOnlyMount::~ReadOnlyMount() {
  if (mounted_) ::umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
}
