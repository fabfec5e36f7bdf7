#pragma once

#include <QSize>
#include <QString>

#include "model/window_props.h"

// Holds an exclusive lock on "pelwickCore.lock" in the support directory while it lives; the
// operating system drops it when the process ends, so a file left by a crash blocks nothing. A
// lock another copy holds is told apart from a lock file that cannot be opened or locked.
class SingleInstanceLock {
 public:
  static constexpr const char* kFileName = "pelwickCore.lock";

  explicit SingleInstanceLock(const QString& supportPath);
  ~SingleInstanceLock();
  SingleInstanceLock(const SingleInstanceLock&) = delete;
  SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

  // True when this process now holds the lock.
  bool isHeld() const { return fd_ >= 0; }
  // True when another process holds it: another copy of the app runs.
  bool isHeldElsewhere() const { return heldElsewhere_; }
  // Why the lock could not be taken when no other copy holds it (a folder that cannot be written,
  // a file system without locks); empty otherwise.
  const QString& failure() const { return failure_; }

 private:
  int fd_ = -1;
  bool heldElsewhere_ = false;
  QString failure_;
};

// The stored size when both sides are positive, else 750 × 600.
QSize windowSizeOf(const WindowProps& props);

// The smallest size the main window may take.
inline constexpr QSize kMinimumWindowSize{380, 400};
