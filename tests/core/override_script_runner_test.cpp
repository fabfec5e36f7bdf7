/*
 * Runs short JavaScript texts through OverrideScriptRunner and checks the configuration that comes
 * back or the text of the error. A run evaluates the script, hands the configuration to its main
 * function and takes what main returns. The runner loads the engine with its first run, stops
 * scripts at a time limit, and keeps the engine for as long as the same text is run without
 * failing. The tests therefore make several runs on one runner wherever state carried between runs
 * matters.
 */
#include "core/override_script_runner.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>

#include "core/core_config_error.h"
#include "core/script_engine_loader.h"
#include "test_support.h"

namespace {

using namespace std::chrono_literals;

// Has no "proxy-providers", so finding that key in a result shows that the runner added it.
const Json kConfig = Json::parse(R"({"mode": "rule", "proxies": [{"name": "A"}]})");

// On Linux this file lists every library mapped into the process. If it cannot be opened, the
// answer is false.
bool scriptEngineInProcess() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Qml.so");
}

// Gives the text of the CoreConfigError that the run is expected to throw.
QString scriptError(OverrideScriptRunner& runner, const char* script) {
  return failureText<CoreConfigError>(
      [&] { runner.runOverrideScript(QString::fromUtf8(script), kConfig); });
}

// The engine, and Qt's script engine with it, come into the process with the first run.
TEST(OverrideScriptRunner, TheEngineIsLoadedWhenTheFirstScriptRuns) {
  // The library stays mapped once a script has run, so the check before the first run only means
  // something in a process where no test has run one yet.
  if (scriptEngineInProcess()) GTEST_SKIP() << "an earlier test of this process ran a script";
  OverrideScriptRunner runner;
  // Building a runner must not load the engine by itself.
  EXPECT_FALSE(scriptEngineInProcess());
  const Json result =
      runner.runOverrideScript(QStringLiteral("function main(c) { return {ok: true}; }"), kConfig);
  EXPECT_EQ(result, Json::parse(R"({"ok": true})"));
  EXPECT_TRUE(scriptEngineInProcess());
}

TEST(OverrideScriptRunner, AnEngineThatCannotBeLoadedFailsEveryRunWithItsText) {
  ScriptEngineLoader missing(QStringLiteral("/nonexistent/quorvane-script.so"));
  OverrideScriptRunner runner(missing, 300ms);
  // The second run shows that a failed load is reported again with the same text, not only the
  // first time.
  for (int run = 0; run < 2; ++run)
    EXPECT_EQ(
        scriptError(runner, "function main(c) { return c; }"),
        QStringLiteral("The override script cannot run: the script engine could not be loaded"));
}

TEST(OverrideScriptRunner, MainGetsTheConfigurationAsAnObjectAndReturnsTheNewOne) {
  OverrideScriptRunner runner;
  // The script stores the type of "proxy-providers" in mode. The result "object" proves that the
  // runner adds the empty object before main is called, not afterwards.
  const Json result = runner.runOverrideScript(QStringLiteral(R"(
    function main(config) {
      config.proxies.push({name: "B", port: 443});
      config.mode = typeof config["proxy-providers"];
      return config;
    })"),
                                               kConfig);
  EXPECT_EQ(result, Json::parse(R"({"mode": "object", "proxies": [{"name": "A"},
      {"name": "B", "port": 443}], "proxy-providers": {}})"));
}

TEST(OverrideScriptRunner, ReturningNothingKeepsTheConfigurationWithProvidersAdded) {
  OverrideScriptRunner runner;
  for (const char* script :
       {"function main(config) {}", "function main(config) { return null; }"}) {
    const Json result = runner.runOverrideScript(QString::fromUtf8(script), kConfig);
    // Undefined and null both mean that main has nothing to change, so the input comes back with
    // the empty providers object added.
    Json expected = kConfig;
    expected["proxy-providers"] = Json::object();
    EXPECT_EQ(result, expected) << script;
  }
}

TEST(OverrideScriptRunner, TheConfigurationIsDataNotSource) {
  OverrideScriptRunner runner;
  // If the configuration were pasted into the source, this name would close its string and call,
  // then set a global. In that case typeof hacked would give "boolean" instead of "undefined".
  const Json config =
      Json::parse(R"({"name": "\"); globalThis.hacked = true; (\"", "x": "</script>"})");
  const Json result = runner.runOverrideScript(
      QStringLiteral("function main(c) { c.hacked = typeof hacked; return c; }"), config);
  EXPECT_EQ(result["hacked"], "undefined");
  EXPECT_EQ(result["name"], config["name"]);
}

TEST(OverrideScriptRunner, ScriptFailuresAreReportedWithTheirText) {
  OverrideScriptRunner runner;
  // An Error object is reported with its type name in front, a thrown string as it is.
  EXPECT_EQ(scriptError(runner, "function main(c) { throw new Error('bad profile'); }"),
            QStringLiteral("Error: bad profile"));
  EXPECT_EQ(scriptError(runner, "function main(c) { throw 'plain text'; }"),
            QStringLiteral("plain text"));
  EXPECT_EQ(scriptError(runner, "function main(c) { return c.missing.field; }"),
            QStringLiteral("TypeError: Cannot read property 'field' of undefined"));
  // Only the start is compared, since the rest is the parser's own wording.
  EXPECT_TRUE(scriptError(runner, "function main(c) {").startsWith(u"SyntaxError"));
  EXPECT_EQ(scriptError(runner, "var notMain = 1;"),
            QStringLiteral("ReferenceError: main is not defined"));
  // A number is an error, unlike undefined or null, which keep the configuration.
  EXPECT_EQ(scriptError(runner, "function main(c) { return 42; }"),
            QStringLiteral("The override script's main returned no configuration"));
}

TEST(OverrideScriptRunner, AScriptThatRunsForeverIsInterruptedAndTheEngineStaysUsable) {
  OverrideScriptRunner runner(300ms);
  QElapsedTimer timer;
  timer.start();
  EXPECT_EQ(scriptError(runner, "function main(c) { for (;;) {} }"),
            QStringLiteral("The override script ran longer than 0.3 s and was stopped"));
  // The lower bound shows that the script really had its full 300 ms before it was stopped.
  EXPECT_GE(timer.elapsed(), 300);
  // A second endless loop and then a normal script show that an interruption does not leak into
  // the next run.
  EXPECT_EQ(scriptError(runner, "function main(c) { while (true) {} }"),
            QStringLiteral("The override script ran longer than 0.3 s and was stopped"));
  const Json result =
      runner.runOverrideScript(QStringLiteral("function main(c) { return {ok: true}; }"), kConfig);
  EXPECT_EQ(result, Json::parse(R"({"ok": true})"));
}

TEST(OverrideScriptRunner, KeepsTheEngineForTheSameScriptText) {
  OverrideScriptRunner runner;
  // The top-level let runs once per engine, so the counter tells whether the engine was kept: 1,
  // then 2. One added space makes a different text, which gets a new engine and starts at 1 again.
  const QString counting =
      QStringLiteral("let runs = 0; const main = (c) => { runs += 1; return {runs: runs}; };");
  EXPECT_EQ(runner.runOverrideScript(counting, kConfig)["runs"], 1);
  EXPECT_EQ(runner.runOverrideScript(counting, kConfig)["runs"], 2);
  EXPECT_EQ(runner.runOverrideScript(counting + u' ', kConfig)["runs"], 1);

  // A script that failed is run again in a new engine next time.
  const QString flaky = QStringLiteral(
      "if (typeof seen === 'undefined') { var seen = true; throw new Error('first'); }"
      "function main(c) { return {again: true}; }");
  // The var survives in the global scope after the throw. A second run in the same engine would
  // skip the throw, define main and succeed, so the same error twice proves that the engine was
  // replaced.
  EXPECT_EQ(scriptError(runner, flaky.toUtf8().constData()), QStringLiteral("Error: first"));
  EXPECT_EQ(scriptError(runner, flaky.toUtf8().constData()), QStringLiteral("Error: first"));
}

}  // namespace
