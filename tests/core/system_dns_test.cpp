/*
 * Checks how SystemDns adds its server to the macOS network service behind the default route and
 * later puts the earlier servers back. Each test fills tables of canned answers for route and
 * networksetup, awaits updateSystemDns (false adds, true restores), then looks at the recorded
 * -setdnsservers runs and often at the original kept in the preferences. The canned answers don't
 * react to a change, so a restore still reads the same current servers as the add before it.
 */
#include "core/system_dns.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "fake_tools.h"
#include "platform/preferences_store.h"
#include "test_support.h"

namespace {

using Call = FakeTools::Call;

const QByteArray kRoute = R"([{"match": ["-n", "get", "default"],
  "stdout": "   route to: default\ndestination: default\n  interface: en0\n      flags: <UP,GATEWAY>\n"}])";

// Pastes dnsOutput into a JSON string, so callers write a line break as an escaped \\n; a raw line
// break or a quote would break the table. The default interface en0 belongs to the second service
// in the list, so a lookup that simply took the first entry would give the wrong name.
QByteArray networksetupAnswers(const char* dnsOutput) {
  return QByteArray(R"([
    {"match": ["-listnetworkserviceorder"],
     "stdout": "An asterisk (*) denotes that a network service is disabled.\n(1) USB LAN\n(Hardware Port: USB, Device: en7)\n\n(2) Wi-Fi Home Net\n(Hardware Port: Wi-Fi, Device: en0)\n\n(*) Old\n(Hardware Port: X, Device: en9)\n"},
    {"match": ["-getdnsservers", "Wi-Fi Home Net"], "stdout": ")") +
         dnsOutput + R"("}])";
}

struct SystemDnsTest : testing::Test {
  FakeTools fake;
  QTemporaryDir dir;
  PreferencesStore preferences{dir.filePath(QStringLiteral("preferences.json"))};
  // Declared last because it is built from fake and preferences, which are thus constructed before
  // it and destroyed after it.
  SystemDns dns{fake.tools(), preferences};

  QList<Call> setCalls() {
    QList<Call> sets;
    for (const Call& call : fake.calls())
      if (call.args.front() == QLatin1String("-setdnsservers")) sets.append(call);
    return sets;
  }
};

TEST_F(SystemDnsTest, FindsTheDefaultServiceWhoseNameHasBlanks) {
  fake.setAnswers(QStringLiteral("route"), kRoute);
  fake.setAnswers(QStringLiteral("networksetup"), networksetupAnswers(""));
  EXPECT_EQ(await(dns.defaultRouteService()), QStringLiteral("Wi-Fi Home Net"));
}

TEST_F(SystemDnsTest, AnInterfaceLineWithExtraWordsGivesNoService) {
  fake.setAnswers(QStringLiteral("route"),
                  R"([{"match": ".*", "stdout": "interface: en0 extra\n"}])");
  EXPECT_EQ(await(dns.defaultRouteService()), std::nullopt);
  // Having no service to change counts as success, not as a failure.
  EXPECT_TRUE(await(dns.updateSystemDns(false)));
  EXPECT_TRUE(setCalls().isEmpty());
}

TEST_F(SystemDnsTest, AddsTheServerThenRestoresEmpty) {
  fake.setAnswers(QStringLiteral("route"), kRoute);
  fake.setAnswers(QStringLiteral("networksetup"),
                  networksetupAnswers("There aren't any DNS Servers set on Wi-Fi Home Net.\\n"));
  EXPECT_TRUE(await(dns.updateSystemDns(false)));
  EXPECT_EQ(preferences.getPreferenceString(QString::fromLatin1(SystemDns::kOriginalKey)),
            QStringLiteral("[]"));
  EXPECT_TRUE(await(dns.updateSystemDns(true)));
  // An empty remembered list, stored as [], can't be passed as addresses; networksetup takes the
  // word Empty to clear the servers.
  EXPECT_EQ(setCalls(),
            (QList<Call>{{"networksetup", {"-setdnsservers", "Wi-Fi Home Net", "223.5.5.5"}},
                         {"networksetup", {"-setdnsservers", "Wi-Fi Home Net", "Empty"}}}));
  EXPECT_FALSE(preferences.containsPreference(QString::fromLatin1(SystemDns::kOriginalKey)));
}

TEST_F(SystemDnsTest, TheAppsOwnServerIsNeverRememberedAsOriginal) {
  // A previous run crashed with the app's server still set.
  fake.setAnswers(QStringLiteral("route"), kRoute);
  fake.setAnswers(QStringLiteral("networksetup"), networksetupAnswers("1.1.1.1\\n223.5.5.5\\n"));
  EXPECT_TRUE(await(dns.updateSystemDns(false)));
  EXPECT_TRUE(setCalls().isEmpty());  // already listed: nothing to run
  EXPECT_TRUE(await(dns.updateSystemDns(true)));
  EXPECT_EQ(setCalls(),
            (QList<Call>{{"networksetup", {"-setdnsservers", "Wi-Fi Home Net", "1.1.1.1"}}}));
}

TEST_F(SystemDnsTest, TheOriginalSurvivesARestartAndARestoreBeforeAnyChangeRunsNothing) {
  fake.setAnswers(QStringLiteral("route"), kRoute);
  fake.setAnswers(QStringLiteral("networksetup"), networksetupAnswers("8.8.8.8\\n"));
  EXPECT_TRUE(await(dns.updateSystemDns(true)));
  EXPECT_TRUE(setCalls().isEmpty());

  EXPECT_TRUE(await(dns.updateSystemDns(false)));
  // The second store reads the same file, so the remembered servers must have been written out
  // before it opens.
  await(preferences.flush());
  PreferencesStore reopened(preferences.filePath());
  SystemDns afterCrash(fake.tools(), reopened);
  EXPECT_TRUE(await(afterCrash.updateSystemDns(true)));
  EXPECT_EQ(setCalls().last(),
            (Call{"networksetup", {"-setdnsservers", "Wi-Fi Home Net", "8.8.8.8"}}));
}

// The answers with a failing rule of its own tried first.
QByteArray failingFirst(const char* rule, const QByteArray& answers) {
  // Drops the opening bracket of answers and puts a new one with the rule in front, so answers
  // must start with a bracket and hold at least one rule, or the comma would have nothing after
  // it.
  return QByteArray("[") + rule + ", " + answers.mid(1);
}

TEST_F(SystemDnsTest, AFailingToolIsReportedAndTheOriginalStaysRemembered) {
  const QByteArray routeFails = R"([{"match": ".*", "stderr": "not in table", "exit": 1}])";
  const QByteArray answers = networksetupAnswers("8.8.8.8\\n");
  const struct {
    const char* what;
    QByteArray route;
    QByteArray networksetup;
  } cases[] = {
      {"route", routeFails, answers},
      {"service order", kRoute,
       failingFirst(R"({"match": ["-listnetworkserviceorder"], "exit": 1})", answers)},
      {"current servers", kRoute,
       failingFirst(R"({"match": ["-getdnsservers", ".*"], "exit": 1})", answers)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fake.setAnswers(QStringLiteral("route"), c.route);
    fake.setAnswers(QStringLiteral("networksetup"), c.networksetup);
    EXPECT_FALSE(await(dns.updateSystemDns(false)));
  }
  EXPECT_TRUE(setCalls().isEmpty());

  const QString key = QString::fromLatin1(SystemDns::kOriginalKey);
  await(preferences.setPreferenceString(key, QStringLiteral("[\"8.8.8.8\"]")));
  fake.setAnswers(QStringLiteral("route"), routeFails);
  // A restore that fails must keep the key, or a later attempt would not know which servers to put
  // back.
  EXPECT_FALSE(await(dns.updateSystemDns(true)));
  EXPECT_EQ(preferences.getPreferenceString(key), QStringLiteral("[\"8.8.8.8\"]"));
}

TEST_F(SystemDnsTest, AFailedChangeIsReported) {
  fake.setAnswers(QStringLiteral("route"), kRoute);
  QByteArray answers = networksetupAnswers("8.8.8.8\\n");
  answers.chop(1);
  answers += R"(, {"match": ["-setdnsservers", ".*", ".*", ".*"], "exit": 4}])";
  fake.setAnswers(QStringLiteral("networksetup"), answers);
  EXPECT_FALSE(await(dns.updateSystemDns(false)));
}

}  // namespace
