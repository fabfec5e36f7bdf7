/*
 * Checks what happens to a message on its way from appLog to the attached sink: prefix, masking,
 * level and time. The logger is a single shared instance, so the fixture attaches its sink before
 * each test and removes it afterwards.
 */
#include "base/app_logger.h"

#include <gtest/gtest.h>

#include <QList>

namespace {

struct AttachedLogger : testing::Test {
  QList<Log> received;
  void SetUp() override {
    AppLogger::instance().attach([this](const Log& entry) { received.append(entry); });
  }
  // The sink captures this fixture and must not outlive it.
  void TearDown() override { AppLogger::instance().detach(); }
};

TEST_F(AttachedLogger, PrefixesMasksAndHandsEntriesToTheSink) {
  appLog(QStringLiteral("fetch https://panel.example.com/api failed for 203.0.113.45"),
         LogLevel::warning);
  ASSERT_EQ(received.size(), 1);
  EXPECT_EQ(received[0].logLevel, LogLevel::warning);
  EXPECT_EQ(received[0].payload, QStringLiteral("[APP] fetch **** failed for 203.***.***.*5"));
  // 19 is the length of a time written like 2026-01-02 03:04:05.
  EXPECT_EQ(received[0].dateTime.size(), 19);
}

TEST_F(AttachedLogger, DefaultsToInfo) {
  appLog(QStringLiteral("started"));
  ASSERT_EQ(received.size(), 1);
  EXPECT_EQ(received[0].logLevel, LogLevel::info);
  EXPECT_EQ(received[0].payload, QStringLiteral("[APP] started"));
}

TEST(AppLogger, PrintsOnlyUntilAttached) {
  QList<Log> received;
  appLog(QStringLiteral("before attach"));
  // Holds only if the tests that ran before have detached their sinks.
  EXPECT_FALSE(AppLogger::instance().isAttached());
  EXPECT_TRUE(received.isEmpty());
}

}  // namespace
