/*
 * Checks how the configuration is read from JSON, written back, compared, hashed and shown as
 * text. Reading starts from the defaults, so absent keys keep them; wrong values either throw or,
 * inside guarded members such as tun, dns and geox-url, put that member alone back to its default.
 * Writing emits every key in a fixed order, nulls included, and the round trip test ties both
 * directions together. The later tests look closely at proxy groups, nested DNS values and the
 * text form.
 */
#include <gtest/gtest.h>

#include "model/clash_config.h"
#include "qt_printers.h"

namespace {

// Takes the same path as real input, parsing and then conversion, so either step may throw a Json
// exception.
ClashConfig readClashConfig(const char* json) { return Json::parse(json).get<ClashConfig>(); }

TEST(ClashConfig, EmptyObjectReadsAsTheDefaults) {
  const ClashConfig config = readClashConfig("{}");
  // Comparing with a default-built object covers every field that equality looks at; the checks
  // below pin the default values themselves, which this comparison alone would let drift.
  EXPECT_EQ(config, ClashConfig());
  EXPECT_EQ(config.mixedPort, 7892);
  EXPECT_EQ(config.socksPort + config.port + config.redirPort + config.tproxyPort, 0);
  EXPECT_EQ(config.mode, Mode::rule);
  EXPECT_EQ(config.logLevel, LogLevel::error);
  EXPECT_EQ(config.keepAliveInterval, 30);
  EXPECT_EQ(config.geodataLoader, GeodataLoader::memconservative);
  EXPECT_EQ(config.externalController, ExternalControllerStatus::close);
  EXPECT_TRUE(config.proxyGroups.isEmpty());
  EXPECT_TRUE(config.rule.isEmpty());
  EXPECT_TRUE(config.hosts.isEmpty());
  EXPECT_EQ(config.globalUa, std::nullopt);
  EXPECT_EQ(config.tun.device, QStringLiteral("Corvala"));
  EXPECT_EQ(config.tun.dnsHijack, QList<QString>{QStringLiteral("any:53")});
  EXPECT_EQ(config.dns.enhancedMode, DnsMode::fakeIp);
  EXPECT_EQ(config.dns.nameserverPolicy.size(), 3);
  // The policy map keeps insertion order, so its last entry is a fixed one.
  EXPECT_EQ(config.dns.nameserverPolicy.entries().last().first, QStringLiteral("geosite:cn"));
  EXPECT_EQ(config.dns.proxyServerNameserver, QList<QString>{config.dns.nameserver.first()});
  EXPECT_EQ(config.dns.fallbackFilter.domain.size(), 3);
}

TEST(ClashConfig, WritesEveryKeyInDeclarationOrder) {
  // The order of the keys can be checked only because Json keeps them as they were inserted; a
  // sorted object would put allow-lan first.
  const Json written = ClashConfig();
  std::vector<std::string> keys;
  for (const auto& [key, value] : written.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"mixed-port",
                                            "socks-port",
                                            "port",
                                            "redir-port",
                                            "tproxy-port",
                                            "mode",
                                            "allow-lan",
                                            "log-level",
                                            "ipv6",
                                            "find-process-mode",
                                            "keep-alive-interval",
                                            "unified-delay",
                                            "tcp-concurrent",
                                            "tun",
                                            "dns",
                                            "geox-url",
                                            "geodata-loader",
                                            "proxy-groups",
                                            "rule",
                                            "global-ua",
                                            "external-controller",
                                            "hosts"}));
  // An unset optional is written as null and not left out, so the list of keys is the same
  // whatever the values are.
  EXPECT_TRUE(written["global-ua"].is_null());
  // The closed state is written as an empty text, not as a word or null.
  EXPECT_EQ(written["external-controller"], "");
  EXPECT_TRUE(written["mixed-port"].is_number_integer());
  EXPECT_EQ(written["dns"]["enhanced-mode"], "fake-ip");
  EXPECT_EQ(written["dns"]["nameserver-policy"].begin().key(), "www.baidu.com");
  EXPECT_TRUE(written["dns"]["fallback-filter"].is_object());
}

// Each value set here is meant to differ from its default. A field that the writer or the reader
// forgets would come back as the default and break the equality, so a new field needs a line here
// as well.
TEST(ClashConfig, EveryFieldChangedRoundTrips) {
  ClashConfig config;
  config.mixedPort = 7890;
  config.socksPort = 1080;
  config.port = 8080;
  config.redirPort = 7891;
  config.tproxyPort = 7893;
  config.mode = Mode::global;
  config.allowLan = true;
  config.logLevel = LogLevel::debug;
  config.ipv6 = false;
  config.findProcessMode = FindProcessMode::off;
  config.keepAliveInterval = 15;
  config.unifiedDelay = false;
  config.tcpConcurrent = false;
  // The values go in by position: enable, device, autoRoute, stack, dnsHijack, routeAddress. The
  // empty dnsHijack matters, since the default holds any:53 and an empty list must not be taken
  // for an absent one.
  config.tun = Tun{true, QStringLiteral("utun9"), true, TunStack::gvisor, {}, {"10.0.0.0/8"}};
  config.dns.enable = false;
  config.dns.listen = QStringLiteral("127.0.0.1:53");
  config.dns.preferH3 = true;
  config.dns.useHosts = false;
  config.dns.useSystemHosts = false;
  config.dns.respectRules = true;
  config.dns.ipv6 = false;
  config.dns.defaultNameserver = {QStringLiteral("1.1.1.1")};
  config.dns.enhancedMode = DnsMode::redirHost;
  config.dns.fakeIpRange = QStringLiteral("28.0.0.1/8");
  config.dns.fakeIpFilter = {};
  // The keys are out of alphabetical order on purpose of the check: a map that sorted them would
  // write a.example first.
  config.dns.nameserverPolicy = {{QStringLiteral("z.example"), QStringLiteral("1.1.1.1")},
                                 {QStringLiteral("a.example"), QStringLiteral("8.8.8.8")}};
  config.dns.nameserver = {QStringLiteral("https://resolver.example/dns-query")};
  config.dns.fallback = {};
  config.dns.proxyServerNameserver = {QStringLiteral("9.9.9.9")};
  config.dns.fallbackFilter = FallbackFilter{false, QStringLiteral("US"), {}, {}, {}};
  config.geoXUrl =
      GeoXUrl{QStringLiteral("m"), QStringLiteral("a"), QStringLiteral("i"), QStringLiteral("s")};
  config.geodataLoader = GeodataLoader::standard;
  ProxyGroup group;
  group.name = QStringLiteral("Auto");
  group.type = GroupType::URLTest;
  group.proxies = QList<QString>{QStringLiteral("a"), QStringLiteral("b")};
  // An empty list, unlike an unset one, must survive the round trip as a list and not turn into
  // null.
  group.use = QList<QString>();
  group.interval = 300;
  group.lazy = true;
  group.url = QStringLiteral("https://check.example/204");
  group.timeout = 5000;
  group.maxFailedTimes = 3;
  group.filter = QStringLiteral("HK");
  group.excludeFilter = QStringLiteral("test");
  group.excludeType = QStringLiteral("direct");
  group.expectedStatus = 204;
  group.hidden = false;
  group.icon = QStringLiteral("https://icons.example/a.png");
  config.proxyGroups = {group};
  config.rule = {QStringLiteral("DOMAIN,example.com,DIRECT")};
  config.globalUa = QStringLiteral("agent/1");
  config.externalController = ExternalControllerStatus::open;
  config.hosts = {{QStringLiteral("b.example"), QStringLiteral("1.2.3.4")},
                  {QStringLiteral("a.example"), QStringLiteral("5.6.7.8")}};

  const std::string text = Json(config).dump();
  const ClashConfig reread = Json::parse(text).get<ClashConfig>();
  EXPECT_EQ(reread, config);
  EXPECT_EQ(qHash(reread), qHash(config));
  // Equality of the maps does not look at order, so comparing the dumped texts is what shows that
  // the order survived as well.
  EXPECT_EQ(Json(reread).dump(), text);
  EXPECT_NE(text.find(R"("hosts":{"b.example":"1.2.3.4","a.example":"5.6.7.8"})"),
            std::string::npos);
  EXPECT_NE(text.find(R"("type":"url-test")"), std::string::npos);
  EXPECT_NE(text.find(R"("expected-filter":"test")"), std::string::npos);
}

TEST(ClashConfig, ReadingRules) {
  // A fractional number is cut and not rounded: 7890.9 gives 7890, where rounding would give 7891.
  EXPECT_EQ(readClashConfig(R"({"mixed-port":7890.9})").mixedPort, 7890);
  // For these keys null reads like an absent key and leaves the default.
  EXPECT_EQ(readClashConfig(R"({"mixed-port":null,"mode":null})"), ClashConfig());
  // An unknown text is tolerated here and becomes always, whereas an unknown mode throws, as the
  // list below shows.
  EXPECT_EQ(readClashConfig(R"({"find-process-mode":"sometimes"})").findProcessMode,
            FindProcessMode::always);
  EXPECT_EQ(readClashConfig(R"({"find-process-mode":"off"})").findProcessMode,
            FindProcessMode::off);
  EXPECT_EQ(readClashConfig(R"({"external-controller":"127.0.0.1:9090"})").externalController,
            ExternalControllerStatus::open);

  struct Case {
    const char* json;
    const char* why;
  };
  // Every entry must throw out of the whole reading. A tun or dns that is not an object belongs
  // here, while an object with a bad member inside is handled by falling back.
  for (const Case& bad : {
           Case{R"({"mixed-port":"7890"})", "port as a string"},
           Case{R"({"mixed-port":true})", "port as a flag"},
           Case{R"({"mode":"Rule"})", "mode differs in case"},
           Case{R"({"allow-lan":1})", "flag as a number"},
           Case{R"({"find-process-mode":1})", "find-process-mode not a text"},
           Case{R"({"tun":"on"})", "tun not an object"},
           Case{R"({"dns":[]})", "dns not an object"},
           Case{R"({"external-controller":"0.0.0.0:9090"})", "other controller address"},
           Case{R"({"rule":["a",1]})", "rule list with a number"},
           Case{R"({"hosts":{"a":1}})", "hosts value not a text"},
           Case{R"({"global-ua":5})", "user agent not a text"},
           Case{R"({"proxy-groups":[{"type":"select"}]})", "group without name"},
           Case{R"({"proxy-groups":[{"name":"g"}]})", "group without type"},
           Case{R"({"proxy-groups":[{"name":"g","type":"Selector"}]})", "member name as type"},
           Case{R"({"proxy-groups":["g"]})", "group not an object"},
       })
    EXPECT_THROW(readClashConfig(bad.json), Json::exception) << bad.why;
}

TEST(ClashConfig, GuardedMembersFallBackToTheirDefaultsAlone) {
  const ClashConfig tunBroken = readClashConfig(R"({"tun":{"enable":"yes"},"mixed-port":1})");
  // The wrong enable costs the whole tun object its values, but the port beside it is still read.
  EXPECT_EQ(tunBroken.tun, Tun());
  EXPECT_EQ(tunBroken.mixedPort, 1);

  const ClashConfig dnsBroken =
      readClashConfig(R"({"dns":{"enable":false,"fallback-filter":{"geoip":1}},"port":2})");
  // The fault sits two levels down, in fallback-filter, yet all of dns falls back: the valid
  // enable of false is lost with it.
  EXPECT_EQ(dnsBroken.dns, Dns());
  EXPECT_EQ(dnsBroken.port, 2);

  // Enum texts are the configuration's spelling, fake-ip, not the member name fakeIp. The second
  // read shows that a known text does get through, so the first result is a real fallback.
  EXPECT_EQ(readClashConfig(R"({"dns":{"enhanced-mode":"fakeIp"}})").dns, Dns());
  EXPECT_EQ(readClashConfig(R"({"dns":{"enhanced-mode":"hosts"}})").dns.enhancedMode,
            DnsMode::hosts);

  // A missing address keeps its own default beside the one given, so a partial object is not a
  // fault.
  const GeoXUrl geo = readClashConfig(R"({"geox-url":{"mmdb":"https://m.example"}})").geoXUrl;
  EXPECT_EQ(geo.mmdb, QStringLiteral("https://m.example"));
  EXPECT_EQ(geo.asn, GeoXUrl().asn);
  EXPECT_EQ(geo.geoip, GeoXUrl().geoip);
  EXPECT_EQ(geo.geosite, GeoXUrl().geosite);
  // A number where a text belongs is a fault and gives the default object.
  EXPECT_EQ(readClashConfig(R"({"geox-url":{"asn":7}})").geoXUrl, GeoXUrl());
}

TEST(ProxyGroup, ConfigurationTypeNamesAndAbsentFields) {
  const auto group = Json::parse(R"({"name":"g","type":"select"})").get<ProxyGroup>();
  EXPECT_EQ(group.type, GroupType::Selector);
  const Json written = group;
  EXPECT_EQ(written["type"], "select");
  // With only name and type given, 15 keys are written and 13 of them are null, which accounts for
  // every optional field.
  EXPECT_EQ(written.size(), 15u);
  int nulls = 0;
  // The flag adds 1 for each null value.
  for (const auto& [key, value] : written.items()) nulls += value.is_null();
  EXPECT_EQ(nulls, 13);
  EXPECT_TRUE(textForm(group).contains(QStringLiteral("proxies: null")));

  ProxyGroup empty = group;
  empty.proxies = QList<QString>();
  // Unset and empty lists are different values, both in equality and in the text form.
  EXPECT_NE(empty, group);
  EXPECT_TRUE(textForm(empty).contains(QStringLiteral("proxies: []")));

  const auto text =
      Json::parse(R"({"name":"g","type":"relay","expected-status":"200/302"})").get<ProxyGroup>();
  // The expected status keeps the kind it was read with: a text stays a text and a number stays a
  // number when written, and the two kinds do not compare equal.
  EXPECT_EQ(text.expectedStatus, "200/302");
  EXPECT_EQ(Json(text)["expected-status"], "200/302");
  const auto number =
      Json::parse(R"({"name":"g","type":"relay","expected-status":204})").get<ProxyGroup>();
  EXPECT_EQ(Json(number)["expected-status"], 204);
  EXPECT_NE(number, text);
}

TEST(Dns, EqualityAndHashFollowEveryNestedValue) {
  const Dns base;
  Dns reordered = base;
  OrderedMap<QString> policy;
  // Walking backwards and inserting into a new map gives the same pairs in reverse order, so
  // geosite:cn, last by default, comes first.
  for (auto it = base.nameserverPolicy.entries().crbegin();
       it != base.nameserverPolicy.entries().crend(); ++it)
    policy.insert(it->first, it->second);
  reordered.nameserverPolicy = policy;
  EXPECT_EQ(reordered, base);
  // Equal values must have equal hashes, so the hash of the map must not depend on the order of
  // its entries either.
  EXPECT_EQ(qHash(reordered), qHash(base));

  Dns swapped = base;
  // In a list the order does count, unlike in the map above.
  swapped.nameserver = {base.nameserver[1], base.nameserver[0]};
  EXPECT_NE(swapped, base);

  Dns deep = base;
  // A change inside a nested object must reach both the equality and the hash of the outer one.
  deep.fallbackFilter.geoip = false;
  EXPECT_NE(deep, base);
  EXPECT_NE(qHash(deep), qHash(base));
}

TEST(Tun, TextForm) {
  // The names in the text are the member names, such as autoRoute, and not the keys of the JSON
  // form.
  EXPECT_EQ(textForm(Tun()),
            QStringLiteral("Tun(enable: false, device: Corvala, autoRoute: false, stack: "
                           "TunStack.mixed, dnsHijack: [any:53], routeAddress: [])"));
}

}  // namespace
