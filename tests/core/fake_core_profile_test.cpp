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
  EXPECT_EQ(data["proxies"], Json::parse(R"([
    {"name": "one", "type": "ss", "cipher": "aes-128-gcm", "udp": true, "port": 1},
    {"udp": false, "type": "ss", "cipher": "aes-128-gcm", "tls": true, "name": "two"},
    {"name": "three", "tls": true, "udp": false, "type": "ss", "cipher": "aes-128-gcm"},
    {"<<": "kept", "name": "four"}])"));
  EXPECT_EQ(data["proxy-groups"], Json::parse(R"([
    {"name": "Auto", "url": "https://probe.example/", "interval": 60, "type": "url-test"}])"));
  EXPECT_EQ(data["numbers"]["largest-signed"].get<int64_t>(), 9223372036854775807);
  EXPECT_EQ(data["numbers"]["unsigned"].get<uint64_t>(), 18446744073709551615u);
  EXPECT_TRUE(data["numbers"]["beyond"].is_number_float());
  EXPECT_EQ(data["numbers"]["smallest"].get<int64_t>(), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(data["numbers"]["octal"], 15);
  EXPECT_EQ(data["numbers"]["hexadecimal"], 31);
  EXPECT_EQ(data["numbers"]["real"], 1500.0);
  EXPECT_EQ(data["numbers"]["grouped"], "1_000");
  EXPECT_EQ(data["numbers"]["infinite"], ".inf");
  EXPECT_EQ(data["texts"], Json::parse(R"({"tagged": "123", "verbatim": "0123",
      "long-form": "true", "quoted": "12", "block": "12\n"})"));
  // The core names the rule list "rule"; a "rule:" of the file is none of its fields.
  EXPECT_FALSE(data.contains("rules"));
  EXPECT_EQ(data["rule"], Json::parse(R"(["DOMAIN,example.org,DIRECT", "MATCH,Auto"])"));
}

}  // namespace
