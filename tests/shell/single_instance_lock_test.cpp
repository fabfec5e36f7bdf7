#include "shell/single_instance_lock.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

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
    SingleInstanceLock second(support.path());
    EXPECT_FALSE(second.isHeld());
  }
  EXPECT_TRUE(SingleInstanceLock(support.path()).isHeld());
  EXPECT_FALSE(SingleInstanceLock(support.filePath(QStringLiteral("missing"))).isHeld());
}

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
