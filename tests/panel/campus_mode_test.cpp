/*
 * Checks campus mode, which pins names to addresses in the hosts of the Clash configuration patch,
 * from parsing its input to switching it on and off. The plain tests cover the built-in resolver
 * list, the host lines and the extraction of server names. The Campus tests use one FakePanel as
 * configuration source and as all four resolvers. Such a test fills rules and domains, calls
 * serveCampusHosts to send the rules, awaits enable() and compares hosts().
 */
#include <gtest/gtest.h>

#include <QSet>
#include <QTemporaryDir>

#include "fake_panel.h"
#include "model/settings_providers.h"
#include "panel/api_host_resolver.h"
#include "panel/campus_mode.h"
#include "panel/http_client.h"
#include "panel/panel_api_client.h"
#include "panel/panel_client_options.h"
#include "panel_test_support.h"
#include "platform/preferences_store.h"
#include "test_support.h"

namespace {

class Campus : public testing::Test {
 protected:
  Campus()
      : client(optionsFor({panel.url(QStringLiteral("/config.json"))}, panel)),
        preferences(directory.filePath(QStringLiteral("p.json"))),
        mode(container, client.resolver(), preferences, services(), resolvers()) {
    // The app's pages watch both; without a listener the container would drop them.
    patchWatch = container.listen(patchClashConfigProvider, [](auto&, auto&) {});
    overrideWatch = container.listen(overrideDnsProvider, [](auto&, auto&) {});
    ClashConfig patch;
    patch.hosts.insert(QStringLiteral("mine.test"), QStringLiteral("10.0.0.1"));
    patch.hosts.insert(QStringLiteral("a.example"), QStringLiteral("10.0.0.2"));
    patch.dns.useHosts = false;
    container.notifier(patchClashConfigProvider).setState(patch);
    container.notifier(overrideDnsProvider).setState(false);
  }

  CampusMode::Services services() {
    // This runs while mode is being constructed, before domains and restarts exist. The lambdas
    // therefore capture this and read those members only when called.
    CampusMode::Services s;
    s.restartCore = [this]() -> QCoro::Task<> {
      ++restarts;
      co_return;
    };
    s.refreshCurrentProfile = []() -> QCoro::Task<> { co_return; };
    s.proxyServerDomains = [this]() -> QCoro::Task<std::optional<QStringList>> {
      co_return domains;
    };
    return s;
  }

  // Four endpoints on one panel, told apart by path, so that a test can let each one answer, lag
  // or fail by itself.
  QList<DohQuery> resolvers() {
    QList<DohQuery> list;
    for (const char* path : {"/r1", "/r2", "/r3", "/r4"})
      list << DohQuery{[this](HttpRequest r) { return client.client().send(std::move(r)); },
                       panel.url(QString::fromLatin1(path))};
    return list;
  }

  // Appends the configuration rule and sends the whole set, so resolver rules must be pushed
  // before this call. An empty list of lines leaves no campus hosts, which makes enable() look the
  // servers up instead.
  void serveCampusHosts(const QStringList& lines) {
    Json config = configListing({panel.url()});
    config["campusHosts"] = Json::array();
    for (const QString& line : lines) config["campusHosts"].push_back(line.toStdString());
    rules.push_back({{"path", "/config.json"}, {"json", config}});
    panel.script(rules);
  }

  // Copied into a sorted map, so comparisons do not depend on the order of the patch's entries.
  QMap<QString, QString> hosts() {
    QMap<QString, QString> map;
    for (const auto& [host, address] : container.read(patchClashConfigProvider).hosts)
      map.insert(host, address);
    return map;
  }

  // The order of these members matters: client needs the panel's port, preferences the directory,
  // and mode the container, the resolver and the preferences. The subscriptions come after the
  // container and are therefore released before it.
  FakePanel panel;
  PanelApiClient client;
  QTemporaryDir directory;
  PreferencesStore preferences;
  ProviderContainer container;
  CampusMode mode;
  Subscription patchWatch;
  Subscription overrideWatch;
  Json rules = Json::array();
  // No value stands for no subscription, an empty list for a configuration without a usable server
  // name; enable() reports the two differently.
  std::optional<QStringList> domains;
  int restarts = 0;
};

TEST(CampusResolvers, FourAreRacedWithTheHostLookupsTwoInTheMiddle) {
  const PanelClientOptions options = PanelClientOptions::builtIn();
  ASSERT_EQ(options.campusResolvers.size(), 4);
  EXPECT_EQ(options.campusResolvers.at(1), options.aliDnsUrl);
  EXPECT_EQ(options.campusResolvers.at(2), options.cloudflareUrl);
  // A set of the same size as the list shows that no resolver is entered twice.
  EXPECT_EQ(QSet<QString>(options.campusResolvers.begin(), options.campusResolvers.end()).size(),
            4);
  for (const QString& endpoint : options.campusResolvers)
    EXPECT_TRUE(endpoint.startsWith(QLatin1String("https://"))) << endpoint.toStdString();
}

TEST(CampusHostLines, SplitAtSingleSpaces) {
  const QMap<QString, QString> expected = {
      {QStringLiteral("b.example"), QStringLiteral("2.2.2.2")}};
  EXPECT_EQ(
      campusHostMap({QStringLiteral("1.1.1.1 b.example"), QStringLiteral("1.1.1.1  c.example"),
                     QStringLiteral("1.1.1.1 d.example "), QStringLiteral("  "),
                     QStringLiteral("2.2.2.2 b.example")}),
      expected);
}

TEST(CampusHostLines, KeepOnlyValidAddresses) {
  // Out-of-range numbers, names and short forms are refused. 1.2.3 matters because some address
  // parsers accept it as an abbreviation.
  const QMap<QString, QString> expected = {
      {QStringLiteral("a.example"), QStringLiteral("1.2.3.4")},
      {QStringLiteral("v6.example"), QStringLiteral("2001:db8::1")}};
  EXPECT_EQ(
      campusHostMap({QStringLiteral("1.2.3.4 a.example"), QStringLiteral("999.1.1.1 b.example"),
                     QStringLiteral("cname.example c.example"),
                     QStringLiteral("2001:db8::1 v6.example"), QStringLiteral("1.2.3 d.example")}),
      expected);
}

TEST(CampusServerDomains, DropAddressesAndRepeats) {
  // Single quotes around a name are removed. An empty server, an entry without one and an element
  // that is no object are skipped without ending the extraction, and names keep the order of their
  // first appearance.
  const Json proxies = Json::parse(
      R"([{"server":"a.example"},{"server":"1.2.3.4"},{"server":"::1"},{"server":"'b.example'"},
          {"server":"a.example"},{"server":""},{"name":"x"},5])");
  EXPECT_EQ(serverDomainsOf(proxies),
            (QStringList{QStringLiteral("a.example"), QStringLiteral("b.example")}));
}

TEST_F(Campus, RemoteHostsNeedNoLookupAndOffKeepsUserEntries) {
  serveCampusHosts({QStringLiteral("9.9.9.9 a.example"), QStringLiteral("8.8.8.8 b.example")});
  await(mode.enable());
  EXPECT_TRUE(mode.isOn());
  EXPECT_EQ(hosts().value(QStringLiteral("a.example")), QStringLiteral("9.9.9.9"));
  EXPECT_EQ(hosts().value(QStringLiteral("b.example")), QStringLiteral("8.8.8.8"));
  // The configuration's own lines were enough, so no resolver was asked.
  EXPECT_TRUE(panel.requestsTo(QStringLiteral("/r1")).empty());

  await(mode.disable());
  EXPECT_FALSE(mode.isOn());
  const QMap<QString, QString> expected = {
      {QStringLiteral("mine.test"), QStringLiteral("10.0.0.1")},
      {QStringLiteral("a.example"), QStringLiteral("10.0.0.2")}};
  EXPECT_EQ(hosts(), expected);
  // One restart for switching on and one for switching off.
  EXPECT_EQ(restarts, 2);
}

TEST_F(Campus, FailuresLeaveThePatchUnchanged) {
  // The double space makes the only line invalid, so enable() falls through to the server names.
  // Each step below then gets one stage further before it fails.
  serveCampusHosts({QStringLiteral("9.9.9.9  a.example")});
  EXPECT_EQ(failureOf([&] { await(mode.enable()); }),
            QStringLiteral("Exception: No found subscription"));
  domains = QStringList{};
  EXPECT_EQ(failureOf([&] { await(mode.enable()); }),
            QStringLiteral("Exception: Failed to extract valid domain from configuration file"));
  domains = QStringList{QStringLiteral("gone.example")};
  EXPECT_EQ(
      failureOf([&] { await(mode.enable()); }),
      QStringLiteral("Exception: Domain IP resolution failed, please check network connection"));
  EXPECT_FALSE(mode.isOn());
  EXPECT_EQ(hosts().size(), 2);
  EXPECT_EQ(restarts, 0);
}

TEST_F(Campus, ResolvesServersInBatchesAndSkipsCanonicalNames) {
  // Type 5 is a CNAME record. It arrives at once but holds no address, so the race for s0 must
  // stay open until the type 1 record comes 0.3 s later.
  rules.push_back({{"path", "/r1"},
                   {"query", "name=s0."},
                   {"json", {{"Status", 0}, {"Answer", {{{"type", 5}, {"data", "x.example"}}}}}}});
  rules.push_back({{"path", "/r3"},
                   {"query", "name=s0."},
                   {"delay", 0.3},
                   {"json", {{"Status", 0}, {"Answer", {{{"type", 1}, {"data", "5.5.5.5"}}}}}}});
  // The dot ends the number: "name=s1" alone would also match s10 to s19.
  for (int i = 1; i < 31; ++i)
    rules.push_back({{"path", "/r2"},
                     {"query", QStringLiteral("name=s%1.").arg(i).toStdString()},
                     {"json", {{"Status", 0}, {"Answer", {{{"type", 1}, {"data", "6.6.6.6"}}}}}}});
  serveCampusHosts({});
  QStringList names;
  for (int i = 0; i < 31; ++i) names << QStringLiteral("s%1.example").arg(i);
  domains = names;

  await(mode.enable());

  EXPECT_EQ(hosts().value(QStringLiteral("s0.example")), QStringLiteral("5.5.5.5"));
  EXPECT_EQ(hosts().value(QStringLiteral("s30.example")), QStringLiteral("6.6.6.6"));
  // 31 looked-up names and the two entries of the user.
  EXPECT_EQ(hosts().size(), 33);
  // The last name's queries start only after the first two batches have ended.
  const Json last = panel.requestsTo(QStringLiteral("/r4"));
  // Should either query be absent from the log, these start values make the difference negative
  // and the check fails.
  double lastStart = 0;
  double firstStart = 1e18;
  for (const Json& request : last) {
    const double time = request["time"].get<double>();
    if (request["query"].get<std::string>().find("name=s30.") != std::string::npos)
      lastStart = time;
    if (request["query"].get<std::string>().find("name=s0.") != std::string::npos)
      firstStart = time;
  }
  // The answer for s0 takes 0.3 s and holds up its batch, so s30, which belongs to a later one,
  // cannot be asked sooner.
  EXPECT_GE(lastStart - firstStart, 0.3);
}

TEST_F(Campus, AnswersThatAreNoAddressNeverReachTheHosts) {
  // One resolver answers first with no valid address; the other's valid answer wins.
  rules.push_back({{"path", "/r1"},
                   {"json", {{"Status", 0}, {"Answer", {{{"type", 1}, {"data", "300.1.1.1"}}}}}}});
  rules.push_back(
      {{"path", "/r2"}, {"json", {{"Status", 0}, {"Answer", {{{"type", 1}, {"data", "a b"}}}}}}});
  rules.push_back({{"path", "/r3"},
                   {"delay", 0.2},
                   {"json", {{"Status", 0}, {"Answer", {{{"type", 1}, {"data", "7.7.7.7"}}}}}}});
  rules.push_back({{"path", "/r4"}, {"status", 500}, {"body", "down"}});
  serveCampusHosts({});
  domains = QStringList{QStringLiteral("one.example")};

  await(mode.enable());

  EXPECT_EQ(hosts().value(QStringLiteral("one.example")), QStringLiteral("7.7.7.7"));
}

}  // namespace
