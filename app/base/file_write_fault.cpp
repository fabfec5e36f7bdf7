/*
 * Holds one fault for the whole process behind a mutex: the constructor installs it, the
 * destructor clears it, and injected matches a step and path against it.
 */
#include "base/file_write_fault.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

struct Installed {
  QMutex mutex;
  const FileWriteFault* fault = nullptr;
  int failures = 0;
};

Installed& installed() {
  static Installed state;
  return state;
}

}  // namespace

FileWriteFault::FileWriteFault(FileWriteStep step, QString pathPart, int error)
    : step_(step), pathPart_(std::move(pathPart)), error_(error) {
  Installed& state = installed();
  const QMutexLocker lock(&state.mutex);
  Q_ASSERT(!state.fault);
  state.fault = this;
  // The count is shared state, so it restarts with each new fault.
  state.failures = 0;
}

FileWriteFault::~FileWriteFault() {
  Installed& state = installed();
  const QMutexLocker lock(&state.mutex);
  state.fault = nullptr;
}

int FileWriteFault::injected(FileWriteStep step, const QString& path) {
  Installed& state = installed();
  const QMutexLocker lock(&state.mutex);
  const FileWriteFault* fault = state.fault;
  if (!fault || fault->step_ != step || !path.contains(fault->pathPart_)) return 0;
  // Counted once per match; writeFileAtomically stops at its first error, so one failed write adds
  // one.
  ++state.failures;
  return fault->error_;
}

int FileWriteFault::failures() const {
  Installed& state = installed();
  const QMutexLocker lock(&state.mutex);
  return state.failures;
}
