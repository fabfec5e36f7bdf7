/*
 * Checks that holding the lock, and not the mere presence of its file, decides which copy runs,
 * and that "held elsewhere" stays distinct from "could not be opened". A lock is taken in the
 * constructor and given up with the object, so the scopes in the tests decide who holds it. The
 * stored window size is checked here too.
 */
#include "shell/single_instance_lock.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cerrno>

#include "disk_faults.h"

namespace {

TEST(SingleInstanceLock, OneHolderAtATimeAndAStaleFileBlocksNothing) {
  QTemporaryDir support;
  QFile stale(support.filePath(QStringLiteral("pelwickCore.lock")));
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  stale.write("left by a crash");
  stale.close();
  {
    SingleInstanceLock first(support.path());
    EXPECT_TRUE(first.isHeld());
    // Taking the lock empties the file, so the stale text is gone.
    EXPECT_EQ(fileBytes(stale.fileName()), QByteArray());
    // The copy that finds it held leaves the file as it is.
    ASSERT_TRUE(putFile(stale.fileName(), "held"));
    SingleInstanceLock second(support.path());
    EXPECT_FALSE(second.isHeld());
    EXPECT_TRUE(second.isHeldElsewhere());
    EXPECT_TRUE(second.failure().isEmpty());
    EXPECT_EQ(fileBytes(stale.fileName()), QByteArray("held"));
  }
  // Both locks ended with the scope above, so a new one succeeds although the file is still there.
  EXPECT_TRUE(SingleInstanceLock(support.path()).isHeld());
}

// A lock file that cannot be opened is no other copy: the lock says why.
TEST(SingleInstanceLock, ALockFileThatCannotBeOpenedIsAFailureWithItsReason) {
  QTemporaryDir support;
  // The folder is never created, so opening the file fails with ENOENT.
  const SingleInstanceLock missing(support.filePath(QStringLiteral("missing")));
  EXPECT_FALSE(missing.isHeld());
  EXPECT_FALSE(missing.isHeldElsewhere());
  EXPECT_TRUE(missing.failure().contains(QStringLiteral("pelwickCore.lock could not be opened: ")))
      << missing.failure().toStdString();
  EXPECT_TRUE(missing.failure().contains(qt_error_string(ENOENT)))
      << missing.failure().toStdString();
}

// One bad side discards both: 1024 x 0 gives 750 x 600, not 1024 x 600.
TEST(WindowSize, StoredSidesOnlyWhenBothArePositive) {
  struct Case {
    double width;
    double height;
    QSize expected;
  };
  const QList<Case> cases{
      {0, 0, {750, 600}}, {1024, 0, {750, 600}}, {-5, 700, {750, 600}}, {1024, 700, {1024, 700}}};
  for (const Case& c : cases) {
    WindowProps props;
    props.width = c.width;
    props.height = c.height;
    EXPECT_EQ(windowSizeOf(props), c.expected) << c.width << " x " << c.height;
  }
}

}  // namespace
