/*
 * Exercises the local socket through which a later launch asks the running copy to show itself. A
 * channel listens in a support folder and calls back on a valid request; the static ask function
 * plays the later launch. The callback is reached through the event loop, so the tests wait for
 * the counter.
 */
#include "shell/activation_channel.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTemporaryDir>

#include "test_support.h"

namespace {

TEST(ActivationChannel, ALaterLaunchAsksTheRunningCopyToShowEvenOverAStaleSocketFile) {
  QTemporaryDir support;
  ASSERT_TRUE(support.isValid());
  // What a crashed run leaves behind.
  QFile stale(QDir(support.path()).filePath(ActivationChannel::kFileName));
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  // The closed file stays on disk, so the channel has to take over a path that already exists.
  stale.close();

  int shown = 0;
  ActivationChannel channel(support.path(), [&] { ++shown; });
  ASSERT_TRUE(channel.isListening());
  // Only the user may reach it.
  const QFileInfo socket(QDir(support.path()).filePath(ActivationChannel::kFileName));
  EXPECT_FALSE(socket.permissions() &
               (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup));

  EXPECT_TRUE(ActivationChannel::askRunningCopyToShow(support.path()));
  EXPECT_TRUE(waitUntil([&] { return shown == 1; }));
  EXPECT_TRUE(ActivationChannel::askRunningCopyToShow(support.path()));
  EXPECT_TRUE(waitUntil([&] { return shown == 2; }));
}

TEST(ActivationChannel, OtherTextShowsNothingAndNoRunningCopyIsAnsweredInTime) {
  QTemporaryDir support;
  ASSERT_TRUE(support.isValid());
  int shown = 0;
  {
    ActivationChannel channel(support.path(), [&] { ++shown; });
    // One request is a complete line with unknown text, the other 200 bytes without a line end. In
    // both cases the channel must drop the connection.
    for (const QByteArray& request : {QByteArray("hide\n"), QByteArray(200, 'x')}) {
      QLocalSocket socket;
      socket.connectToServer(QDir(support.path()).filePath(ActivationChannel::kFileName));
      ASSERT_TRUE(socket.waitForConnected(2000));
      socket.write(request);
      ASSERT_TRUE(socket.waitForBytesWritten(2000));
      EXPECT_TRUE(waitUntil([&] { return socket.state() == QLocalSocket::UnconnectedState; }));
    }
    spinFor(100ms);
    EXPECT_EQ(shown, 0);
  }

  QElapsedTimer clock;
  clock.start();
  // The channel ended with the block above, so nobody listens now. The call may take 300 ms; the
  // 2000 ms bound leaves room for a slow machine.
  EXPECT_FALSE(ActivationChannel::askRunningCopyToShow(support.path(), 300ms));
  EXPECT_LT(clock.elapsed(), 2000);
}

}  // namespace
