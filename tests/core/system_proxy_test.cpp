/*
 * Checks which networksetup runs SystemProxy starts when the system proxy is switched on or off,
 * and that failures reach the caller. FakeTools answers from a table and logs the calls; the tests
 * build the expected calls with networksetup() and put both sides through sorted() where the order
 * within a service is open. A run without a rule in the table still has to count as successful,
 * since the tables hold no rules for most of the changes.
 */
#include "core/system_proxy.h"

#include <gtest/gtest.h>

#include "fake_tools.h"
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

QList<Call> networksetup(std::initializer_list<QStringList> runs) {
  QList<Call> calls;
  for (const QStringList& args : runs) calls.append({QStringLiteral("networksetup"), args});
  return calls;
}

// Runs of one service start together and may be logged in any order.
QList<Call> sorted(QList<Call> calls) {
  // Comparing the arguments alone is enough, as the expected runs all use the same program.
  std::sort(calls.begin(), calls.end(),
            [](const Call& a, const Call& b) { return a.args < b.args; });
  return calls;
}

TEST(SystemProxy, SwitchingOnSetsEveryEnabledService) {
  FakeTools fake;
  fake.setAnswers(QStringLiteral("networksetup"), kServices);
  SystemProxy proxy(fake.tools());
  EXPECT_TRUE(
      await(proxy.setSystemProxy(7892, {QStringLiteral("localhost"), QStringLiteral("*.lan")})));

  QList<Call> expected = networksetup({{"-listallnetworkservices"}});
  for (const QString& service : {QStringLiteral("Wi-Fi"), QStringLiteral("USB 10/100 LAN")})
    expected += sorted(networksetup({{"-setwebproxystate", service, "on"},
                                     {"-setwebproxy", service, "127.0.0.1", "7892"},
                                     {"-setsecurewebproxystate", service, "on"},
                                     {"-setsecurewebproxy", service, "127.0.0.1", "7892"},
                                     {"-setsocksfirewallproxystate", service, "on"},
                                     {"-setsocksfirewallproxy", service, "127.0.0.1", "7892"},
                                     {"-setproxybypassdomains", service, "localhost,*.lan"}}));
  QList<Call> calls = fake.calls();
  // One listing and seven runs for each of two services make 15 calls. The slices start at 0, 1
  // and 8, so order is free within a service, but the first service's runs must all be logged
  // before the second's.
  ASSERT_EQ(calls.size(), expected.size());
  EXPECT_EQ(calls.mid(0, 1), expected.mid(0, 1));
  EXPECT_EQ(sorted(calls.mid(1, 7)), expected.mid(1, 7));
  EXPECT_EQ(sorted(calls.mid(8, 7)), expected.mid(8, 7));
}

TEST(SystemProxy, SwitchingOffTouchesOnlyTheProxiesPointingAtTheAppsPort) {
  FakeTools fake;
  fake.setAnswers(QStringLiteral("networksetup"), kServices);
  SystemProxy proxy(fake.tools());
  EXPECT_TRUE(await(proxy.clearSystemProxy(7892)));

  // Reading the current settings also goes through networksetup, so only the -set runs count as
  // changes.
  QList<Call> changes;
  for (const Call& call : fake.calls())
    if (call.args.front().startsWith(QLatin1String("-set"))) changes.append(call);
  // The user's secure web proxy, the automatic proxy and the idle service stay as they were.
  EXPECT_EQ(sorted(changes), sorted(networksetup({{"-setwebproxystate", "Wi-Fi", "off"},
                                                  {"-setsocksfirewallproxystate", "Wi-Fi", "off"},
                                                  {"-setproxybypassdomains", "Wi-Fi", ""}})));
}

TEST(SystemProxy, AFailingRunIsReported) {
  FakeTools fake;
  fake.setAnswers(QStringLiteral("networksetup"), R"([
    {"match": ["-listallnetworkservices"], "stdout": "header *\nWi-Fi\n"},
    {"match": ["-setsecurewebproxy", ".*", ".*", ".*"], "stderr": "denied", "exit": 1}
  ])");
  SystemProxy proxy(fake.tools());
  EXPECT_FALSE(await(proxy.setSystemProxy(7892, {})));
}

TEST(SystemProxy, NoServicesMeansFailure) {
  FakeTools fake;
  // The listing itself fails here, so neither switching on nor switching off has a service to work
  // on.
  fake.setAnswers(QStringLiteral("networksetup"), R"([{"match": ".*", "exit": 1}])");
  SystemProxy proxy(fake.tools());
  EXPECT_FALSE(await(proxy.setSystemProxy(7892, {})));
  EXPECT_FALSE(await(proxy.clearSystemProxy(7892)));
}

}  // namespace
