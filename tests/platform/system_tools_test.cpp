#include "platform/system_tools.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <QFile>
#include <QTemporaryDir>

#include "test_support.h"

namespace {

TEST(SystemTools, GivesExitCodeAndBothStreams) {
  const ToolResult result = await(SystemTools::instance().run(
      QStringLiteral("/bin/sh"),
      {QStringLiteral("-c"), QStringLiteral("echo out; echo err >&2; exit 3")}));
  EXPECT_TRUE(result.started);
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_EQ(result.standardOutput, QByteArray("out\n"));
  EXPECT_EQ(result.standardError, QByteArray("err\n"));
  EXPECT_FALSE(result.succeeded());
}

TEST(SystemTools, ArgumentsAreNeverInterpretedByAShell) {
  const ToolResult result = await(SystemTools::instance().run(
      QStringLiteral("printf"), {QStringLiteral("%s"), QStringLiteral("$(echo injected); `id`")}));
  // A shell would have replaced $(...) and the backquotes; here printf gets the text as one
  // argument and prints it unchanged.
  ASSERT_TRUE(result.succeeded());
  EXPECT_EQ(result.standardOutput, QByteArray("$(echo injected); `id`"));
}

TEST(SystemTools, AProgramThatDoesNotExistIsNotStarted) {
  const ToolResult result =
      await(SystemTools::instance().run(QStringLiteral("quorvane-no-such-program"), {}));
  EXPECT_FALSE(result.started);
  EXPECT_FALSE(result.succeeded());
  // A missing tool named by its absolute path answers at once, not after the start time-out.
  QElapsedTimer clock;
  clock.start();
  const ToolResult absolute =
      await(SystemTools::instance().run(QStringLiteral("/usr/sbin/quorvane-no-such-tool"), {}));
  EXPECT_FALSE(absolute.started);
  EXPECT_LT(clock.elapsed(), 1000);
}

TEST(SystemTools, AProgramThatRunsTooLongIsKilled) {
  const ToolResult result =
      await(SystemTools::instance().run(QStringLiteral("sleep"), {QStringLiteral("10")}, 200ms));
  EXPECT_TRUE(result.started);
  EXPECT_TRUE(result.timedOut);
  EXPECT_FALSE(result.succeeded());
}

TEST(SystemTools, StandInToolsRecordTheirArgumentsAndAnswerFromFixtures) {
  QTemporaryDir dir;
  const QString log = dir.filePath(QStringLiteral("calls.jsonl"));
  QFile fixture(dir.filePath(QStringLiteral("route.json")));
  ASSERT_TRUE(fixture.open(QIODevice::WriteOnly));
  // In a raw string \n stays two characters, which become a line break when the JSON is decoded.
  // The first entry matches a list of arguments, the second a pattern that covers "delete"
  // followed by "x y".
  fixture.write(R"([{"match": ["-n", "get", "default"], "stdout": "interface: en0\n", "exit": 0},
                    {"match": "delete .*", "exit": 2}])");
  fixture.close();
  // Set before the tools run, because a child process takes over the environment as it is at its
  // start.
  qputenv("QUORVANE_FAKE_TOOLS_LOG", log.toUtf8());
  qputenv("QUORVANE_FAKE_TOOLS_FIXTURES", dir.path().toUtf8());

  // A separate instance keeps the changed tools directory away from the shared instance() that the
  // other tests use.
  SystemTools tools;
  tools.setToolsDirectory(QStringLiteral(QUORVANE_FAKE_TOOLS_DIR));
  const ToolResult get =
      await(tools.run(QStringLiteral("route"),
                      {QStringLiteral("-n"), QStringLiteral("get"), QStringLiteral("default")}));
  EXPECT_EQ(get.exitCode, 0);
  EXPECT_EQ(get.standardOutput, QByteArray("interface: en0\n"));
  const ToolResult del =
      await(tools.run(QStringLiteral("route"), {QStringLiteral("delete"), QStringLiteral("x y")}));
  EXPECT_EQ(del.exitCode, 2);

  QFile calls(log);
  ASSERT_TRUE(calls.open(QIODevice::ReadOnly));
  // The log holds one JSON object per call, in call order. "x y" must stay a single element, which
  // shows that arguments are not split at spaces.
  EXPECT_EQ(calls.readAll(), QByteArray(R"({"tool": "route", "args": ["-n", "get", "default"]})"
                                        "\n"
                                        R"({"tool": "route", "args": ["delete", "x y"]})"
                                        "\n"));
  qunsetenv("QUORVANE_FAKE_TOOLS_LOG");
  qunsetenv("QUORVANE_FAKE_TOOLS_FIXTURES");
}

}  // namespace
