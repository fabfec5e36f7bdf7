#include "fake_core_fixture.h"

namespace {

// What the stand-in hands over for a profile, field by field as a core reads it.
const QByteArray kProfileYaml = R"(base: &base {type: ss, cipher: aes-128-gcm, udp: true}
tls: &tls {tls: true, udp: false}
health: &health {url: "https://probe.example/", interval: 300}
auto: &auto {<<: *health, type: url-test}
proxies:
  - {name: one, <<: *base, port: 1}
  - {udp: false, <<: [*base, *tls], name: two}
  - {name: three, <<: [*tls, *base]}
  - {"<<": kept, name: four}
proxy-groups:
  - {name: Auto, <<: *auto, interval: 60}
numbers:
  largest-signed: 9223372036854775807
  unsigned: 18446744073709551615
  beyond: 18446744073709551616
  smallest: -9223372036854775808
  octal: 0o17
  hexadecimal: 0x1F
  real: 1.5e3
  grouped: 1_000
  infinite: .inf
texts:
  tagged: !!str 123
  verbatim: !<str> 0123
  long-form: !<tag:yaml.org,2002:str> true
  quoted: "12"
  block: |
    12
rule:
  - MATCH,Ignored
rules:
  - DOMAIN,example.org,DIRECT
  - MATCH,Auto
)";

TEST_F(FakeCoreTest, GetConfigHandsTheProfileOverAsTheCoreReadsIt) {
  ASSERT_EQ(startCore(), QString());
  const std::optional<Result<Json>> reply =
      await(client->getConfig(writeFile(QStringLiteral("1.yaml"), kProfileYaml)));
  ASSERT_TRUE(reply.has_value());
  const Result<Json>& profile = *reply;
  ASSERT_EQ(profile.type, ResultType::success);
  const Json& data = *profile.data;
  // A proxy's own keys win over merged ones wherever they stand: "two" keeps udp false although
  // base says true. In a list of merges the earlier mapping wins, so "three" takes udp false from
  // tls. A quoted "<<" is an ordinary key, as in "four".
  EXPECT_EQ(data["proxies"], Json::parse(R"([
    {"name": "one", "type": "ss", "cipher": "aes-128-gcm", "udp": true, "port": 1},
    {"udp": false, "type": "ss", "cipher": "aes-128-gcm", "tls": true, "name": "two"},
    {"name": "three", "tls": true, "udp": false, "type": "ss", "cipher": "aes-128-gcm"},
    {"<<": "kept", "name": "four"}])"));
  // The merge is nested: auto itself takes url and interval 300 from health, and the group's own
  // 60 then replaces the 300.
  EXPECT_EQ(data["proxy-groups"], Json::parse(R"([
    {"name": "Auto", "url": "https://probe.example/", "interval": 60, "type": "url-test"}])"));
  // The first value is the largest signed 64-bit integer and the second the largest unsigned one.
  // One more than that fits neither and arrives as a floating-point number, with its last digits
  // no longer exact.
  EXPECT_EQ(data["numbers"]["largest-signed"].get<int64_t>(), 9223372036854775807);
  EXPECT_EQ(data["numbers"]["unsigned"].get<uint64_t>(), 18446744073709551615u);
  EXPECT_TRUE(data["numbers"]["beyond"].is_number_float());
  EXPECT_EQ(data["numbers"]["smallest"].get<int64_t>(), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(data["numbers"]["octal"], 15);
  EXPECT_EQ(data["numbers"]["hexadecimal"], 31);
  EXPECT_EQ(data["numbers"]["real"], 1500.0);
  // Digits grouped with underscores are not read as a number, and infinity, which JSON cannot
  // express, stays text as well.
  EXPECT_EQ(data["numbers"]["grouped"], "1_000");
  EXPECT_EQ(data["numbers"]["infinite"], ".inf");
  // A string tag keeps the characters as written, including the leading zero of 0123, in its short
  // and its long form. The block text keeps its final line break.
  EXPECT_EQ(data["texts"], Json::parse(R"({"tagged": "123", "verbatim": "0123",
      "long-form": "true", "quoted": "12", "block": "12\n"})"));
  // The core names the rule list "rule"; a "rule:" of the file is none of its fields.
  EXPECT_FALSE(data.contains("rules"));
  EXPECT_EQ(data["rule"], Json::parse(R"(["DOMAIN,example.org,DIRECT", "MATCH,Auto"])"));
}

// What a real core reports, case by case: every group with its hidden flag, a selector on the
// member chosen for it (when it has that member), the other groups on a member of their own
// choice, proxies named by the core's kind names, and a scalar with a tag the reader does not
// know kept as the text it is.
const QByteArray kFidelityYaml = R"(proxies:
  - {name: Tokyo, type: ss, password: !&lt;str&gt; 74260628090146500, port: !!str 443}
  - {name: Osaka, type: trojan, password: !secret 0123, up: !!int 10}
proxy-groups:
  - {name: Proxy, type: select, proxies: [Tokyo, Osaka]}
  - {name: Auto, type: url-test, url: "https://probe.example/", proxies: [Tokyo, Osaka]}
  - {name: Quiet, type: select, hidden: true, proxies: [Osaka, Tokyo]}
rules:
  - MATCH,Proxy
)";

TEST_F(FakeCoreTest, AnswersAsARealCoreReportsTheProfile) {
  ASSERT_EQ(startCore(), QString());
  ASSERT_TRUE(initialise());
  writeConfig(kFidelityYaml);
  // The three choices cover three outcomes. Osaka is a member of the selector Proxy and is taken.
  // Auto picks for itself and reports Tokyo despite the choice. Paris is no member of Quiet, which
  // reports its first member, Osaka.
  const std::optional<QString> setUp = await(client->setupConfig(
      SetupParams{{{"Proxy", "Osaka"}, {"Auto", "Osaka"}, {"Quiet", "Paris"}}, ""}));
  ASSERT_EQ(setUp, QString());
  const ProxiesData proxies = await(client->getProxies());
  // The same text is read a second time as a plain file, because the tagged values are checked in
  // the profile itself and not in the proxies built from it.
  const std::optional<Result<Json>> read =
      await(client->getConfig(writeFile(QStringLiteral("fidelity.yaml"), kFidelityYaml)));
  ASSERT_TRUE(read && read->data);
  const Json& profile = *read->data;

  // Looks up plain proxies as well as groups, since both are entries of the same map; the kind
  // names below rely on that.
  const auto group = [&](const char* name) {
    return proxies.proxies.value(QString::fromUtf8(name));
  };
  struct Case {
    const char* what;
    Json actual;
    Json expected;
  };
  // The fallback for "hidden" is a null Json, which does not equal false. The rows expecting false
  // therefore also prove that the core reports the flag where the profile leaves it out. GLOBAL is
  // not in the profile either, yet it has to come first.
  const Case cases[] = {
      {"hidden absent", group("Proxy").value("hidden", Json()), false},
      {"hidden absent, core-chosen group", group("Auto").value("hidden", Json()), false},
      {"hidden set", group("Quiet").value("hidden", Json()), true},
      {"GLOBAL hidden", group("GLOBAL").value("hidden", Json()), false},
      {"selector on its choice", group("Proxy")["now"], "Osaka"},
      {"selector without its choice among the members", group("Quiet")["now"], "Osaka"},
      {"url-test chooses for itself", group("Auto")["now"], "Tokyo"},
      {"group test URL", group("Auto").value("testUrl", Json()), "https://probe.example/"},
      {"group members in the profile's order", group("Quiet")["all"], Json({"Osaka", "Tokyo"})},
      {"core kind names",
       Json({group("Tokyo")["type"], group("Osaka")["type"], group("Auto")["type"]}),
       Json({"Shadowsocks", "Trojan", "URLTest"})},
      {"groups first, in the profile's order", Json(proxies.all.mid(0, 4)),
       Json({"GLOBAL", "Proxy", "Auto", "Quiet"})},
      {"unknown tag keeps its text", profile["proxies"][0]["password"], "74260628090146500"},
      {"!!str keeps its text", profile["proxies"][0]["port"], "443"},
      {"local tag keeps its text", profile["proxies"][1]["password"], "0123"},
      {"!!int is a number", profile["proxies"][1]["up"], 10},
  };
  // EXPECT_EQ lets the loop go on after a mismatch, and the label tells which rows failed.
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

}  // namespace
