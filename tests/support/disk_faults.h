#pragma once

#include <QByteArray>
#include <QString>
#include <array>

#include "base/atomic_file_write.h"

// Every step of an atomic write, for tables of cases that fail each in turn.
inline constexpr std::array kFileWriteSteps{
    FileWriteStep::makeFolder, FileWriteStep::createTemporary, FileWriteStep::write,
    FileWriteStep::sync,       FileWriteStep::close,           FileWriteStep::replace};

const char* fileWriteStepName(FileWriteStep step);

// The system's text for a full disk, as a failed write reports it.
QString diskFullReason();

// The file's bytes; empty when it cannot be read.
QByteArray fileBytes(const QString& path);
// Writes the file in place (a test's fixture, not an atomic write); false on failure.
bool putFile(const QString& path, const QByteArray& bytes);

// A small tmpfs mounted on a fresh folder while it lives (needs root); tests skip with
// `refusal()` where the system refuses the mount.
class SmallTmpfs {
 public:
  explicit SmallTmpfs(qint64 bytes = 256 * 1024);
  ~SmallTmpfs();
  SmallTmpfs(const SmallTmpfs&) = delete;
  SmallTmpfs& operator=(const SmallTmpfs&) = delete;

  bool isMounted() const { return mounted_; }
  QString refusal() const { return refusal_; }
  QString path() const { return path_; }
  // Fills the file system with a file of its own until no byte is left.
  void fill() const;

 private:
  QString path_;
  QString refusal_;
  bool mounted_ = false;
};

// An empty read-only file system mounted over a folder while it lives (needs root): a folder that
// cannot be written, which file modes cannot give a root process. Tests skip with `refusal()`
// where the system refuses the mount.
class ReadOnlyMount {
 public:
  explicit ReadOnlyMount(QString path);
  ~ReadOnlyMount();
  ReadOnlyMount(const ReadOnlyMount&) = delete;
  ReadOnlyMount& operator=(const ReadOnlyMount&) = delete;

  bool isMounted() const { return mounted_; }
  QString refusal() const { return refusal_; }

 private:
  QString path_;
  QString refusal_;
  bool mounted_ = false;
};
