#pragma once

#include <QString>
#include <cerrno>

#include "base/atomic_file_write.h"

// Test seam of writeFileAtomically: while it lives, writes of files whose path contains
// `pathPart` fail at `step` with the system error `error`, as a full disk (ENOSPC) would. The
// write step still writes half of the bytes before it fails. One fault at a time.
class FileWriteFault {
 public:
  explicit FileWriteFault(FileWriteStep step, QString pathPart = {}, int error = ENOSPC);
  ~FileWriteFault();
  FileWriteFault(const FileWriteFault&) = delete;
  FileWriteFault& operator=(const FileWriteFault&) = delete;

  // The error the installed fault gives this step of the write of `path`, or 0.
  static int injected(FileWriteStep step, const QString& path);
  // How many writes the fault made fail.
  int failures() const;

 private:
  const FileWriteStep step_;
  const QString pathPart_;
  const int error_;
};
