#include "core/config_yaml.h"

#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include "test_support.h"

namespace {

struct YamlCase {
  const char* name;
  const char* json;
  const char* yaml;
};

void PrintTo(const YamlCase& c, std::ostream* os) { *os << c.name; }

class ConfigYaml : public testing::TestWithParam<YamlCase> {};

TEST_P(ConfigYaml, WritesTheExactForm) {
  EXPECT_EQ(configYamlText(Json::parse(GetParam().json)), std::string(GetParam().yaml));
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ConfigYaml,
    testing::Values(
        YamlCase{"empty map", R"({})", "{}\n"},
        YamlCase{
            "scalars",
            R"({"mixed-port": 7892, "allow-lan": false, "ratio": 1.5, "ipv6": null, "mode": "rule"})",
            "mixed-port: 7892\nallow-lan: false\nratio: 1.5\nipv6: null\nmode: \"rule\"\n"},
        YamlCase{"escapes", R"({"a": "say \"hi\" \\ bye", "b": ""})",
                 "a: \"say \\\"hi\\\" \\\\ bye\"\nb: \"\"\n"},
        YamlCase{"nested map and empty containers",
                 R"({"dns": {"enable": true, "nameserver": [], "hosts": {}}})",
                 "dns:\n  enable: true\n  nameserver: []\n  hosts: {}\n"},
        YamlCase{"list of scalars", R"({"rules": ["MATCH,DIRECT", 3]})",
                 "rules:\n  - \"MATCH,DIRECT\"\n  - 3\n"},
        YamlCase{"list of maps", R"({"proxies": [{"name": "a", "port": 1}, {"name": "b"}]})",
                 "proxies:\n  - name: \"a\"\n    port: 1\n  - name: \"b\"\n"},
        YamlCase{"list of lists", R"({"x": [[1, 2], []]})", "x:\n  - - 1\n    - 2\n  - []\n"},
        YamlCase{"literal block ending with a break", R"({"script": "a\nb\n"})",
                 "script: |\n  a\n  b\n"},
        YamlCase{"literal block without a final break", R"({"script": "a\n\nb"})",
                 "script: |-\n  a\n\n  b\n"},
        YamlCase{
            "keys that plain YAML would misread",
            R"({"true": 1, "null": 2, "123": 3, "1.5": 4, "-x": 5, "a: b": 6, "a #b": 7, " x": 8, "": 9, "*.lan": 10, "+.lan": 11})",
            "\"true\": 1\n\"null\": 2\n\"123\": 3\n\"1.5\": 4\n\"-x\": 5\n\"a: b\": 6\n\"a #b\": "
            "7\n\" x\": 8\n"
            "\"\": 9\n\"*.lan\": 10\n+.lan: 11\n"},
        YamlCase{"plain keys",
                 R"({"geosite:cn": "x", "www.example.com": "1.2.3.4", "rule-set:ads": 1})",
                 "geosite:cn: \"x\"\nwww.example.com: \"1.2.3.4\"\nrule-set:ads: 1\n"}));

TEST(ConfigYaml, ReadsBackAsTheSameDocument) {
  const Json config = Json::parse(R"({
    "mixed-port": 7892, "mode": "rule", "tun": {"enable": false, "dns-hijack": ["any:53"]},
    "hosts": {"true": "1.1.1.1", "a b": "x"},
    "proxies": [{"name": "n\"1", "type": "ss", "plugin-opts": {"mode": "websocket"}}],
    "proxy-groups": [{"name": "G", "proxies": ["n\"1", "DIRECT"]}],
    "script": " lead\ntrail\n\n", "rules": ["MATCH,G"]})");
  const YAML::Node read = YAML::Load(configYamlText(config));
  EXPECT_EQ(read["mixed-port"].as<int>(), 7892);
  EXPECT_EQ(read["hosts"]["true"].as<std::string>(), "1.1.1.1");
  EXPECT_EQ(read["hosts"]["a b"].as<std::string>(), "x");
  EXPECT_EQ(read["proxies"][0]["name"].as<std::string>(), "n\"1");
  EXPECT_EQ(read["proxies"][0]["plugin-opts"]["mode"].as<std::string>(), "websocket");
  EXPECT_EQ(read["proxy-groups"][0]["proxies"][1].as<std::string>(), "DIRECT");
  EXPECT_EQ(read["tun"]["dns-hijack"][0].as<std::string>(), "any:53");
  EXPECT_EQ(read["script"].as<std::string>(), " lead\ntrail\n\n");
}

TEST(ConfigYaml, EncodesOnABackgroundWorker) {
  QFuture<QString> future = encodeConfigYaml(Json::parse(R"({"a": 1})"));
  future.waitForFinished();
  EXPECT_EQ(future.result(), QStringLiteral("a: 1\n"));
}

}  // namespace
