#include <QElapsedTimer>
#include <QRegularExpression>
#include <cerrno>
#include <csignal>

#include "main_path_fixture.h"

namespace {

const QString kNodeSelection = QStringLiteral("Node selection");
const QString kQuickConnect = QStringLiteral("Quick connect");
const QString kDisconnect = QStringLiteral("Disconnect port");
const QString kTunUnavailable = QStringLiteral("TUN is not available on this system");

// The node changes the core received, as "group/proxy".
QStringList proxyChanges(const QList<Json>& lines) {
  QStringList changes;
  for (const Json& line : lines) {
    if (line.value("method", "") != "changeProxy") continue;
    const Json data = parseJson(line["data"].get<std::string>()).value_or(Json::object());
    changes.append(
        QString::fromStdString(data.value("group-name", "") + "/" + data.value("proxy-name", "")));
  }
  return changes;
}

// The methods one stand-in core received: those after its start line.
QStringList methodsOfCore(const QList<Json>& lines, qint64 pid) {
  QStringList methods;
  bool after = false;
  for (const Json& line : lines) {
    if (line.value("event", "") == "start") after = line.value("pid", qint64(0)) == pid;
    if (after && line.contains("method"))
      methods.append(QString::fromStdString(line["method"].get<std::string>()));
  }
  return methods;
}

bool processIsGone(qint64 pid) { return ::kill(pid_t(pid), 0) == -1 && errno == ESRCH; }

class MainPathSignedIn : public MainPath {
 protected:
  // Signs in as the demo account and closes the dashboard's two prompts (the notice, then the
  // daily check-in).
  void signInToTheDashboard() {
    startApp();
    signIn();
    // The check-in waits for the notice popup to close.
    shown(QStringLiteral("Scheduled maintenance"));
    input.pressKey(kEscape);
    click(shown(QStringLiteral("Later"), QStringLiteral("push button")));
    ASSERT_TRUE(waitUntil([&] { return !isShown(QStringLiteral("Dismiss")); }, kScreenWait))
        << tree->describe().toStdString();
  }

  // The node card once its second line reads the text.
  bool nodeCardReads(const QString& text) {
    return tree
        ->waitFor(
            [&](const AccessibleElement& element) {
              return element.name == kNodeSelection && element.description == text;
            },
            kScreenWait)
        .has_value();
  }
};

TEST_F(MainPathSignedIn, SmartModeListsTheSubscriptionsNodesAndTheChoiceReachesTheCore) {
  signInToTheDashboard();
  // Smart (rule) mode: the card names the node chosen in the subscription's group.
  ASSERT_TRUE(nodeCardReads(QStringLiteral("demo-node"))) << tree->describe().toStdString();
  EXPECT_TRUE(shown(QStringLiteral("Smart"), QStringLiteral("push button"))
                  .description.contains(QStringLiteral("selected")));

  // The sheet lists the group's nodes; a choice reaches the core.
  click(shown(kNodeSelection));
  shown(QStringLiteral("Proxy"), QStringLiteral("page tab"));
  for (const char* node : {"demo-node", "Auto", "🇯🇵 Tokyo 01", "🇩🇪 Frankfurt 01", "🇺🇸 New York 01"})
    EXPECT_TRUE(tree->waitForName(QString::fromUtf8(node), QStringLiteral("list item"), 0ms))
        << node;
  click(shown(QStringLiteral("DIRECT"), QStringLiteral("list item")));
  ASSERT_TRUE(
      waitUntil([&] { return proxyChanges(coreLines()).contains("Proxy/DIRECT"); }, kScreenWait))
      << coreMethods().join(' ').toStdString();
  EXPECT_TRUE(nodeCardReads(QStringLiteral("DIRECT"))) << tree->describe().toStdString();

  // A latency test measures every node of the group.
  click(shown(kNodeSelection));
  const qsizetype testsBefore = coreMethods().count("asyncTestDelay");
  click(shown(QStringLiteral("Latency test"), QStringLiteral("push button")));
  shown(QStringLiteral("Node test completed"));
  EXPECT_EQ(coreMethods().count("asyncTestDelay") - testsBefore, 6);
  EXPECT_TRUE(tree->waitFor(
      [](const AccessibleElement& element) {
        return element.name == QStringLiteral("🇯🇵 Tokyo 01") && element.description.contains("ms");
      },
      kScreenWait));
  input.pressKey(kEscape);

  // Global and back to Smart keeps the choice.
  click(shown(QStringLiteral("Global"), QStringLiteral("push button")));
  ASSERT_TRUE(tree->waitFor(
      [](const AccessibleElement& element) {
        return element.name == kNodeSelection && !element.description.isEmpty() &&
               element.description != "DIRECT";
      },
      kScreenWait))
      << tree->describe().toStdString();
  click(shown(QStringLiteral("Smart"), QStringLiteral("push button")));
  EXPECT_TRUE(nodeCardReads(QStringLiteral("DIRECT"))) << tree->describe().toStdString();
  EXPECT_EQ(proxyChanges(coreLines()).count("Proxy/DIRECT"), 1);
}

TEST_F(MainPath, TunWhereTheRightsToolIsMissingIsRefusedOnceAndNothingWaitsOnIt) {
  Json config = Json::object();
  config["patchClashConfig"] = {{"tun", {{"enable", true}}}};
  storeConfig(config);
  startApp();
  shown(kTunUnavailable);
  ASSERT_TRUE(waitUntil(
      [&] { return storedConfig()["patchClashConfig"]["tun"].value("enable", true) == false; },
      kScreenWait))
      << storedConfig().dump();

  // The sign-in's set-up reaches the core, without the message again.
  signIn();
  ASSERT_TRUE(waitUntil([&] { return coreMethods().count("setupConfig") >= 2; }, kScreenWait))
      << coreMethods().join(' ').toStdString();
  ASSERT_TRUE(waitUntil([&] { return coreMethods().count("getProxies") >= 2; }, kScreenWait));
  EXPECT_EQ(output().count(QStringLiteral("[APP] TUN refused")), 1) << seen.toStdString();
}

TEST_F(MainPathSignedIn,
       ACoreKilledWhileConnectedLeavesTheStoppedStateAndQuickConnectStartsANewOne) {
  signInToTheDashboard();
  click(shown(kQuickConnect, QStringLiteral("push button")));
  shown(kDisconnect, QStringLiteral("push button"));
  ASSERT_TRUE(waitUntil([&] { return coreMethods().contains("startListener"); }, kScreenWait))
      << coreMethods().join(' ').toStdString() << "\n"
      << output().toStdString();
  const qint64 firstCore = corePids().last();

  ::kill(pid_t(firstCore), SIGKILL);
  QElapsedTimer clock;
  clock.start();
  shown(kQuickConnect, QStringLiteral("push button"));
  // Seen from the core's death, not from a connect time-out running out (10 s); the bound leaves
  // room for a loaded machine.
  EXPECT_LT(clock.elapsed(), 5000);
  static const QRegularExpression runTime(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));
  EXPECT_FALSE(tree->waitFor(
      [](const AccessibleElement& element) { return runTime.match(element.name).hasMatch(); },
      0ms));
  const QString stopped =
      QStringLiteral("The proxy core stopped unexpectedly; connect again to restart it");
  shown(stopped);

  click(shown(kQuickConnect, QStringLiteral("push button")));
  shown(kDisconnect, QStringLiteral("push button"), 10s);
  ASSERT_EQ(corePids().size(), 2) << output().toStdString();
  const qint64 secondCore = corePids().last();
  EXPECT_NE(secondCore, firstCore);
  ASSERT_TRUE(
      waitUntil([&] { return methodsOfCore(coreLines(), secondCore).contains("startListener"); },
                kScreenWait));
  const QStringList methods = methodsOfCore(coreLines(), secondCore);
  EXPECT_LT(methods.indexOf("initClash"), methods.indexOf("setupConfig"));
  EXPECT_LT(methods.indexOf("setupConfig"), methods.indexOf("startListener"));
  EXPECT_NE(methods.indexOf("initClash"), -1) << methods.join(' ').toStdString();
  // The one message of the whole way: nothing complained of the gone core.
  EXPECT_TRUE(waitUntil([&] { return output().contains(QStringLiteral("[APP] message: ")); }));
  EXPECT_EQ(output().count(QStringLiteral("[APP] message: ")), 1) << seen.toStdString();
}

// A core frozen while connected (SIGSTOP): Disconnect ends within its bound instead of waiting
// for the core, the user is told, and the frozen process is ended as the exit ends it.
TEST_F(MainPathSignedIn, DisconnectFromAFrozenCoreEndsWithinItsBoundAndSaysSo) {
  signInToTheDashboard();
  click(shown(kQuickConnect, QStringLiteral("push button")));
  shown(kDisconnect, QStringLiteral("push button"));
  ASSERT_TRUE(waitUntil([&] { return coreMethods().contains("startListener"); }, kScreenWait))
      << coreMethods().join(' ').toStdString();
  const qint64 frozen = corePids().last();
  ASSERT_EQ(::kill(pid_t(frozen), SIGSTOP), 0);

  QElapsedTimer clock;
  clock.start();
  click(shown(kDisconnect, QStringLiteral("push button")));
  shown(kQuickConnect, QStringLiteral("push button"));
  // The stop's bound (5 s), then SIGTERM and, after 1.2 s, SIGKILL; the rest is room for a
  // loaded machine, far below the 180 s a request may wait.
  EXPECT_LT(clock.elapsed(), 15000);
  shown(
      QStringLiteral("The proxy core did not answer and was stopped; connect again to "
                     "restart it"));
  EXPECT_TRUE(waitUntil([&] { return processIsGone(frozen); }, 5s));
}

// initClash never answered: the core's start is told at its bound, and the panel's work does
// not wait for it meanwhile (no address of the panel is stored yet): the account card loads.
TEST_F(MainPath, AnUnansweredCoreStartIsToldAndTheAccountLoadsMeanwhile) {
  const QString notAnswering =
      QStringLiteral("The proxy core did not answer and was stopped; connect again to restart it");
  useCoreScenario({{"methods", {{"initClash", {{"reply", "none"}}}}}});
  startApp();
  signIn();
  click(shown(QStringLiteral("My Profile")));
  shown(QStringLiteral("Demo monthly"));
  EXPECT_FALSE(output().contains(notAnswering)) << "the account waited for the core";
  shown(notAnswering, QString(), 45s);
}

// The same after a start with a session an earlier run stored and no address of the panel: the
// account and the subscription's check find the panel themselves while the core's start waits.
TEST_F(MainPath, AStoredSessionLoadsTheAccountWhileTheCoreStartGoesUnanswered) {
  const QString notAnswering =
      QStringLiteral("The proxy core did not answer and was stopped; connect again to restart it");
  useCoreScenario({{"methods", {{"initClash", {{"reply", "none"}}}}}});
  storePreferences({{"auth_token", "demo-token"}});
  startApp();

  shown(QStringLiteral("Scheduled maintenance"));
  input.pressKey(kEscape);
  click(shown(QStringLiteral("Later"), QStringLiteral("push button")));
  // The plan is known to be valid: the card offers to update the nodes the core has not got yet.
  EXPECT_TRUE(tree->waitFor(
      [&](const AccessibleElement& element) {
        return element.name == kNodeSelection &&
               element.description == QStringLiteral("Click to update nodes");
      },
      kScreenWait))
      << tree->describe().toStdString();
  click(shown(QStringLiteral("My Profile")));
  shown(QStringLiteral("Demo monthly"));
  EXPECT_FALSE(isShown(QStringLiteral("Failed to load user info")));
  EXPECT_FALSE(output().contains(notAnswering)) << "the account waited for the core";
  shown(notAnswering, QString(), 45s);
}

// A download the core never checks keeps its copy in the private temporary folder only while
// the app runs: a clean exit leaves the folder empty.
TEST_F(MainPathSignedIn, ACleanExitLeavesNoCopyTheCoreNeverChecked) {
  useCoreScenario({{"methods", {{"validateConfig", {{"reply", "none"}}}}}});
  const QDir temporary(supportPath() + QStringLiteral("/tmp"));
  const auto copies = [&] {
    return temporary.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  };
  startApp();
  signIn();
  ASSERT_TRUE(waitUntil([&] { return coreMethods().contains("validateConfig"); }, kScreenWait))
      << coreMethods().join(' ').toStdString();
  ASSERT_FALSE(copies().isEmpty());
  app.terminate();
  ASSERT_TRUE(app.waitForFinished(10000));
  EXPECT_EQ(app.exitCode(), 0);
  EXPECT_TRUE(copies().isEmpty()) << copies().join(' ').toStdString();
}

// What start-up kept aside is told so that it is read: not under the dashboard's prompts but
// once they are closed, in a message that stays until it is dismissed.
TEST_F(MainPathSignedIn, WhatStartUpKeptAsideIsToldAfterThePromptsUntilDismissed) {
  const QString kept = QStringLiteral("The stored settings could not be read in full");
  storePreferences(
      {{"auth_token", "demo-token"}, {"config", R"({"overrideDns": tr)"}, {"version", 1}});
  startApp();

  shown(QStringLiteral("Scheduled maintenance"));
  const auto keptShown = [&] {
    return tree->waitFor(
        [&](const AccessibleElement& element) { return element.name.startsWith(kept); }, 0ms);
  };
  EXPECT_FALSE(keptShown()) << "told under the notice popup";
  input.pressKey(kEscape);
  click(shown(QStringLiteral("Later"), QStringLiteral("push button")));
  ASSERT_TRUE(waitUntil([&] { return keptShown().has_value(); }, kScreenWait))
      << tree->describe().toStdString();
  spinFor(4s);  // beyond a passing message's 3 s
  EXPECT_TRUE(keptShown());
  click(shown(QStringLiteral("Dismiss"), QStringLiteral("push button")));
  EXPECT_TRUE(waitUntil([&] { return !keptShown(); }, kScreenWait));
}

TEST_F(MainPath, SigtermEndsTheCoreBeforeTheAppEnds) {
  startApp();
  ASSERT_TRUE(waitUntil([&] { return coreMethods().contains("setupConfig"); }, kScreenWait));
  spinFor(1500ms);
  const qint64 core = corePids().last();
  app.terminate();
  ASSERT_TRUE(app.waitForFinished(10000));
  EXPECT_TRUE(processIsGone(core));
  EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(app.exitCode(), 0);
  // It was shut down: the app closed its connection (and sent SIGTERM).
  QStringList ends;
  for (const Json& line : coreLines())
    if (line.value("pid", qint64(0)) == core && line.value("event", "") != "start")
      ends.append(QString::fromStdString(line.value("event", "")));
  EXPECT_EQ(ends.size(), 1) << ends.join(' ').toStdString();
  EXPECT_THAT(ends, testing::Contains(testing::AnyOf("SIGTERM", "disconnected")));
}

}  // namespace
