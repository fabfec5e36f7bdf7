/*
 * Checks which networksetup command lines NetworksetupSystemProxy runs, and in which order,
 * against scripted answers in place of the real tool. Each test loads a JSON answer table, awaits
 * setSystemProxy or clearSystemProxy, then compares the logged calls with expected lists.
 * Switching on lists the services, reads their settings, saves the user's own under a preference
 * key and then writes. Switching off puts that record back and drops it once the restore has
 * succeeded. The fixture shares one call log, so a test that looks at a later step clears the log
 * first.
 */
#include "core/networksetup_system_proxy.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "fake_tools.h"
#include "platform/preferences_store.h"
#include "test_support.h"

namespace {

using Call = FakeTools::Call;

const QByteArray kServices = R"([
  {"match": ["-listallnetworkservices"],
   "stdout": "An asterisk (*) denotes that a network service is disabled.\nWi-Fi\nUSB 10/100 LAN\n*Bluetooth PAN\n"},
  {"match": ["-getwebproxy", "Wi-Fi"], "stdout": "Enabled: Yes\nServer: 127.0.0.1\nPort: 7892\nAuthenticated Proxy Enabled: 0\n"},
  {"match": ["-getsecurewebproxy", "Wi-Fi"], "stdout": "Enabled: Yes\nServer: corp.proxy\nPort: 8080\n"},
  {"match": ["-getsocksfirewallproxy", "Wi-Fi"], "stdout": "Enabled: Yes\nServer: 127.0.0.1\nPort: 7892\n"},
  {"match": ["-get.*", "USB 10/100 LAN"], "stdout": "Enabled: No\nServer: \nPort: 0\n"}
])";

// One Wi-Fi service: the user's own web proxy on, a secure web proxy set up but off, and two
// bypass patterns.
const QByteArray kUsersOwn = R"([
  {"match": ["-listallnetworkservices"], "stdout": "header *\nWi-Fi\n"},
  {"match": ["-getwebproxy", "Wi-Fi"], "stdout": "Enabled: Yes\nServer: corp.proxy\nPort: 8080\nAuthenticated Proxy Enabled: 0\n"},
  {"match": ["-getsecurewebproxy", "Wi-Fi"], "stdout": "Enabled: No\nServer: corp.proxy\nPort: 8443\n"},
  {"match": ["-getsocksfirewallproxy", "Wi-Fi"], "stdout": "Enabled: No\nServer: \nPort: 0\n"},
  {"match": ["-getproxybypassdomains", "Wi-Fi"], "stdout": "*.local\n169.254/16\n"}
])";

// The same service after the app pointed it at the port.
QByteArray appsOwn(int port) {
  // The doubled backslash leaves a backslash and an n in the JSON text, which the JSON parser then
  // turns into a line break. A real line break inside a JSON string would be invalid.
  const QByteArray setting =
      "Enabled: Yes\\nServer: 127.0.0.1\\nPort: " + QByteArray::number(port) + "\\n";
  // The raw string is closed and reopened around the setting. The alternation in the pattern gives
  // all three proxy kinds the same answer.
  return R"([
    {"match": ["-listallnetworkservices"], "stdout": "header *\nWi-Fi\n"},
    {"match": ["-get(web|secureweb|socksfirewall)proxy", "Wi-Fi"], "stdout": ")" +
         setting + R"("},
    {"match": ["-getproxybypassdomains", "Wi-Fi"], "stdout": "localhost\n"}
  ])";
}

// Puts the tool name in front of each argument list, so the result can be compared directly with
// the fake's log.
QList<Call> networksetup(std::initializer_list<QStringList> runs) {
  QList<Call> calls;
  for (const QStringList& args : runs) calls.append({QStringLiteral("networksetup"), args});
  return calls;
}

// Runs of one service start together and may be logged in any order.
QList<Call> sorted(QList<Call> calls) {
  // Comparing the arguments alone is enough because the expected calls all run the same tool. An
  // expected list must be in this order too, or equal sets of calls would compare as different.
  std::sort(calls.begin(), calls.end(),
            [](const Call& a, const Call& b) { return a.args < b.args; });
  return calls;
}

// The calls whose first argument starts with the prefix, in order.
QList<Call> callsOf(const QList<Call>& calls, const char* prefix) {
  QList<Call> found;
  for (const Call& call : calls)
    if (call.args.front().startsWith(QLatin1String(prefix))) found.append(call);
  return found;
}

// These are written in sorted order already (-getp, -getse, -getso, -getw), so callers sort only
// the logged side.
QList<Call> readsOf(const QString& service) {
  return networksetup({{"-getproxybypassdomains", service},
                       {"-getsecurewebproxy", service},
                       {"-getsocksfirewallproxy", service},
                       {"-getwebproxy", service}});
}

// Seven runs: a host and a state for each of three proxy kinds, plus the bypass list. The bypass
// patterns go in as one comma-joined argument, whereas a restore passes them as separate
// arguments.
QList<Call> switchOnRunsOf(const QString& service, const char* port, const char* bypass) {
  return sorted(networksetup({{"-setwebproxystate", service, "on"},
                              {"-setwebproxy", service, "127.0.0.1", port},
                              {"-setsecurewebproxystate", service, "on"},
                              {"-setsecurewebproxy", service, "127.0.0.1", port},
                              {"-setsocksfirewallproxystate", service, "on"},
                              {"-setsocksfirewallproxy", service, "127.0.0.1", port},
                              {"-setproxybypassdomains", service, bypass}}));
}

// The runs that put kUsersOwn back: the hosts first, then the states and the bypass list.
const QList<Call> kRestoreHosts =
    sorted(networksetup({{"-setwebproxy", "Wi-Fi", "corp.proxy", "8080"},
                         {"-setsecurewebproxy", "Wi-Fi", "corp.proxy", "8443"}}));
// The states have to follow the hosts because networksetup turns a proxy on when it sets its host.
// Run the other way round, the secure proxy would end up on at corp.proxy:8443 though the user had
// it off. The SOCKS proxy had no server, so it gets a state run but no host run.
const QList<Call> kRestoreStates =
    sorted(networksetup({{"-setwebproxystate", "Wi-Fi", "on"},
                         {"-setsecurewebproxystate", "Wi-Fi", "off"},
                         {"-setsocksfirewallproxystate", "Wi-Fi", "off"},
                         {"-setproxybypassdomains", "Wi-Fi", "*.local", "169.254/16"}}));

// The member order matters: the preferences need the folder's path, and the proxy needs both the
// fake tools and the preferences, so each is built before its user and destroyed after it.
struct NetworksetupSystemProxyTest : testing::Test {
  FakeTools fake;
  QTemporaryDir dir;
  PreferencesStore preferences{dir.filePath(QStringLiteral("preferences.json"))};
  NetworksetupSystemProxy proxy{fake.tools(), preferences};

  // True while a record of the user's own settings is in the store.
  bool keeps() const {
    return preferences.containsPreference(
        QString::fromLatin1(NetworksetupSystemProxy::kOriginalKey));
  }

  // The runs that change settings after the reads, split into the host batch and the rest.
  void expectRestore() {
    // Expects the log to start with the switch-off: one listing and three proxy reads, then 2 host
    // runs and 4 state runs, 10 in all. Callers must clear earlier calls first. Comparing the two
    // batches apart proves the order between them while leaving the order inside each free.
    const QList<Call> calls = fake.calls();
    ASSERT_EQ(calls.size(), 4 + kRestoreHosts.size() + kRestoreStates.size());
    EXPECT_EQ(sorted(calls.mid(4, kRestoreHosts.size())), kRestoreHosts);
    EXPECT_EQ(sorted(calls.mid(4 + kRestoreHosts.size())), kRestoreStates);
  }
};

TEST_F(NetworksetupSystemProxyTest, SwitchingOnReadsThenSetsEveryEnabledService) {
  fake.setAnswers(QStringLiteral("networksetup"), kServices);
  EXPECT_TRUE(
      await(proxy.setSystemProxy(7892, {QStringLiteral("localhost"), QStringLiteral("*.lan")})));

  const QList<Call> calls = fake.calls();
  // One listing, four reads for each of two services and seven writes for each make 23. Treating
  // the disabled service as enabled would add 11 more.
  ASSERT_EQ(calls.size(), 1 + 4 + 4 + 7 + 7);
  EXPECT_EQ(calls.mid(0, 1), networksetup({{"-listallnetworkservices"}}));
  EXPECT_EQ(sorted(calls.mid(1, 4)), readsOf(QStringLiteral("Wi-Fi")));
  EXPECT_EQ(sorted(calls.mid(5, 4)), readsOf(QStringLiteral("USB 10/100 LAN")));
  // Offset 9 is 1 + 4 + 4: no write may start until both services have been read. The second
  // service's writes begin at 9 + 7 = 16.
  EXPECT_EQ(sorted(calls.mid(9, 7)),
            switchOnRunsOf(QStringLiteral("Wi-Fi"), "7892", "localhost,*.lan"));
  EXPECT_EQ(sorted(calls.mid(16, 7)),
            switchOnRunsOf(QStringLiteral("USB 10/100 LAN"), "7892", "localhost,*.lan"));
  EXPECT_TRUE(keeps());
}

// A record that cannot be written (its folder is a file) leaves every service as it was.
TEST_F(NetworksetupSystemProxyTest, WithoutASavedRecordOfTheUsersOwnSettingsNothingIsChanged) {
  // A plain file where the folder should be makes the write fail whatever rights the user running
  // the tests has.
  QFile blocker(dir.filePath(QStringLiteral("blocker")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  PreferencesStore unwritable(dir.filePath(QStringLiteral("blocker/preferences.json")));
  NetworksetupSystemProxy blocked(fake.tools(), unwritable);
  fake.setAnswers(QStringLiteral("networksetup"), kUsersOwn);

  EXPECT_FALSE(await(blocked.setSystemProxy(7892, {QStringLiteral("localhost")})));

  const QList<Call> calls = fake.calls();
  // The listing and the four reads still run, since the record is built from them. The writes come
  // only after it has been saved.
  EXPECT_EQ(calls.size(), 1 + 4);
  EXPECT_TRUE(callsOf(calls, "-set").isEmpty());
}

TEST_F(NetworksetupSystemProxyTest, AnOnOffCycleGivesTheUsersOwnProxyBack) {
  fake.setAnswers(QStringLiteral("networksetup"), kUsersOwn);
  EXPECT_TRUE(await(proxy.setSystemProxy(7892, {QStringLiteral("localhost")})));
  // The proxy guard switches on again over the app's own settings: the user's stay kept.
  fake.setAnswers(QStringLiteral("networksetup"), appsOwn(7892));
  EXPECT_TRUE(await(proxy.setSystemProxy(7892, {QStringLiteral("localhost")})));

  // Drops the calls of both switch-ons, so that expectRestore can count from the start of the
  // switch-off.
  fake.clearCalls();
  EXPECT_TRUE(await(proxy.clearSystemProxy(7892)));
  // The bypass list is not read when switching off. The listing and the three proxy reads are
  // enough to see whether the app's settings are in place.
  EXPECT_EQ(sorted(fake.calls().mid(0, 4)),
            sorted(networksetup({{"-listallnetworkservices"},
                                 {"-getwebproxy", "Wi-Fi"},
                                 {"-getsecurewebproxy", "Wi-Fi"},
                                 {"-getsocksfirewallproxy", "Wi-Fi"}})));
  expectRestore();
  EXPECT_FALSE(keeps());
}

TEST_F(NetworksetupSystemProxyTest, TheSettingsOfACrashedRunAtAnotherPortAreRecognisedAndPutBack) {
  fake.setAnswers(QStringLiteral("networksetup"), kUsersOwn);
  EXPECT_TRUE(await(proxy.setSystemProxy(7892, {})));
  // The second store reads the same file, so the record must have reached the disk before it
  // opens.
  await(preferences.flush());

  PreferencesStore reopened(preferences.filePath());
  NetworksetupSystemProxy nextRun(fake.tools(), reopened);
  fake.setAnswers(QStringLiteral("networksetup"), appsOwn(7892));
  fake.clearCalls();
  // The services still point at 7892 while this run asks about 7893. A match on the passed port
  // alone would find nothing to undo, so the app's old settings have to be recognised by way of
  // the record.
  EXPECT_TRUE(await(nextRun.clearSystemProxy(7893)));
  expectRestore();
  EXPECT_FALSE(
      reopened.containsPreference(QString::fromLatin1(NetworksetupSystemProxy::kOriginalKey)));
}

TEST_F(NetworksetupSystemProxyTest, WithoutARecordSwitchingOffTouchesOnlyProxiesAtThePort) {
  fake.setAnswers(QStringLiteral("networksetup"), kServices);
  EXPECT_TRUE(await(proxy.clearSystemProxy(7892)));
  // The user's secure web proxy, the bypass list and the idle service stay as they were.
  EXPECT_EQ(sorted(callsOf(fake.calls(), "-set")),
            sorted(networksetup({{"-setwebproxystate", "Wi-Fi", "off"},
                                 {"-setsocksfirewallproxystate", "Wi-Fi", "off"}})));
}

TEST_F(NetworksetupSystemProxyTest, ARestoreThatFailsKeepsTheRecordForTheNextSwitchOff) {
  fake.setAnswers(QStringLiteral("networksetup"), kUsersOwn);
  EXPECT_TRUE(await(proxy.setSystemProxy(7892, {})));
  QByteArray failing = appsOwn(7892);
  // The new entry goes before the first object, hence its trailing comma. Its four patterns fit
  // the arguments of -setwebproxy but not the three of -setwebproxystate, so just the host run
  // fails.
  failing.insert(failing.indexOf('{'),
                 R"({"match": ["-setwebproxy", ".*", ".*", ".*"], "exit": 1}, )");
  fake.setAnswers(QStringLiteral("networksetup"), failing);
  EXPECT_FALSE(await(proxy.clearSystemProxy(7892)));
  // Dropping the record here would lose the user's settings for good, as the services may still
  // hold the app's.
  EXPECT_TRUE(keeps());
}

TEST_F(NetworksetupSystemProxyTest, FailuresAreReportedAndUnreadSettingsAreNotChanged) {
  // One failed write among the seven is enough to make the whole switch-on report failure.
  fake.setAnswers(QStringLiteral("networksetup"), R"([
    {"match": ["-listallnetworkservices"], "stdout": "header *\nWi-Fi\n"},
    {"match": ["-setsecurewebproxy", ".*", ".*", ".*"], "stderr": "denied", "exit": 1}
  ])");
  EXPECT_FALSE(await(proxy.setSystemProxy(7892, {})));

  // A bypass list that could not be read could not be put back later either, so one failed read
  // stops all the writes.
  fake.setAnswers(QStringLiteral("networksetup"), R"([
    {"match": ["-listallnetworkservices"], "stdout": "header *\nWi-Fi\n"},
    {"match": ["-getproxybypassdomains", "Wi-Fi"], "exit": 1}
  ])");
  fake.clearCalls();
  EXPECT_FALSE(await(proxy.setSystemProxy(7892, {})));
  EXPECT_TRUE(callsOf(fake.calls(), "-set").isEmpty());

  // Here even the listing fails, and both directions have to report it.
  fake.setAnswers(QStringLiteral("networksetup"), R"([{"match": ".*", "exit": 1}])");
  EXPECT_FALSE(await(proxy.setSystemProxy(7892, {})));
  EXPECT_FALSE(await(proxy.clearSystemProxy(7892)));
}

}  // namespace
