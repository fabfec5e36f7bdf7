/*
 * Sends one large subscription along the whole path from stored profile to running core: the core
 * parses it, the builder makes the configuration, the writer stores that in a file, two YAML
 * readers read it back, and the core loads it. Each stage is compared with the JSON of an earlier
 * one, so a value that changes its type on the way is noticed at the stage that changed it. The
 * order is fixed: the profile must lie in its directory before the core is asked for it, and the
 * configuration file must be written before the set-up.
 */
#include <QDir>
#include <QFile>
#include <map>

#include "core/config_cipher.h"
#include "core/core_config_builder.h"
#include "core/core_config_file.h"
#include "core/core_config_paths.h"
#include "core/profile_config.h"
#include "fake_core_fixture.h"
#include "libyaml_reader.h"
#include "platform/memory_secret_store.h"
#include "yaml_json.h"

namespace {

// tests/data/profiles/public_subscription.yaml: a subscription as providers publish them, with
// anchors, merge keys (single, lists, nested), flow maps, emoji and Chinese names, regex
// filters, tagged texts, a literal-block script and generated rules.
constexpr size_t kProxies = 164;
constexpr size_t kGroups = 20;
constexpr size_t kRules = 4200;
// The id doubles as the file name: profilePath() ends in /2201.yaml.
constexpr qint64 kProfileId = 2201;

// The core's names of the subscription's proxy kinds.
const char* coreProxyType(const std::string& type) {
  static const std::map<std::string, const char*> names{
      {"ss", "Shadowsocks"}, {"vmess", "Vmess"},         {"trojan", "Trojan"},
      {"vless", "Vless"},    {"hysteria2", "Hysteria2"}, {"http", "Http"}};
  const auto name = names.find(type);
  // An unknown kind gives an empty text, so a kind missing from the table fails the comparison
  // with the core's answer instead of passing unseen.
  return name == names.end() ? "" : name->second;
}

const char* coreGroupType(const std::string& type) {
  if (type == "url-test") return "URLTest";
  if (type == "fallback") return "Fallback";
  if (type == "load-balance") return "LoadBalance";
  // Every type not named above counts as a Selector, a misspelt one included.
  return "Selector";
}

class PublicSubscriptionTest : public FakeCoreTest {
 protected:
  PublicSubscriptionTest() : preferences(home.filePath(QStringLiteral("preferences.json"))) {}
  // The fixture is destroyed even when an ASSERT ends the test early, so the copied profile is
  // removed on that way out too.
  ~PublicSubscriptionTest() override { QFile::remove(profilePath()); }

  static QString profilePath() {
    return profilesPath() + QStringLiteral("/%1.yaml").arg(kProfileId);
  }

  PreferencesStore preferences;
  MemorySecretStore secrets;
  OverrideScriptRunner scripts;
};

TEST_F(PublicSubscriptionTest, EveryProxyGroupAndRuleArrivesThroughCoreBuilderAndBack) {
  ASSERT_EQ(startCore(), QString());
  ASSERT_TRUE(initialise());
  ASSERT_TRUE(QDir().mkpath(profilesPath()));
  // QFile::copy does not overwrite, so a file left by an aborted run would make it return false.
  QFile::remove(profilePath());
  ASSERT_TRUE(QFile::copy(testDataPath(QStringLiteral("profiles/public_subscription.yaml")),
                          profilePath()));

  const Json profile = await(getProfileConfig(*client, kProfileId));
  const Json& proxies = profile["proxies"];
  const Json& groups = profile["proxy-groups"];
  // The sizes are asserted, not just expected, because the fixed indexes below would run past the
  // end of a shorter array.
  ASSERT_EQ(proxies.size(), kProxies);
  ASSERT_EQ(groups.size(), kGroups);
  ASSERT_EQ(profile["rules"].size(), kRules);
  for (const Json& entry : {proxies, groups})
    for (const Json& item : entry) EXPECT_TRUE(item.value("type", Json()).is_string()) << item;
  EXPECT_EQ(proxies[3], Json::parse(R"({"name": "🇭🇰 香港 01 | IPLC", "type": "vmess",
      "uuid": "8f3c1a2e-5b7d-4e9f-a0c1-2d3e4f5a6b7c", "alterId": 0, "cipher": "auto",
      "network": "ws", "tls": true, "skip-cert-verify": false, "client-fingerprint": "chrome",
      "server": "hk01.nodes.example.net", "port": 20001, "servername": "hk01.nodes.example.net",
      "ws-opts": {"path": "/ws?ed=2048", "headers": {"Host": "hk01.nodes.example.net"}}})"));
  // Texts made of digits must stay strings. As a number, "0123" would lose its leading zero, and
  // "20240501" would no longer compare equal to a string.
  EXPECT_EQ(proxies[4]["password"], "20240501");
  EXPECT_EQ(proxies[4]["udp"], false);
  EXPECT_EQ(proxies[5]["obfs-password"], "0123");
  EXPECT_EQ(proxies.back()["reality-opts"]["short-id"], "0123");
  EXPECT_EQ(groups[2]["type"], "fallback");
  EXPECT_EQ(groups[2]["interval"], 300);
  EXPECT_EQ(groups[4]["filter"], "(?i)港|HK|Hong\\s?Kong");
  EXPECT_EQ(profile["rules"].front(), "RULE-SET,reject,🛑 广告拦截");
  EXPECT_EQ(profile["rules"].back(), "MATCH,🐟 漏网之鱼");
  // The literal block has to keep its indentation, the blank line in the middle and exactly one
  // newline at the end.
  EXPECT_EQ(profile["script"]["code"],
            "def main(ctx, metadata):\n"
            "    # 拒绝 QUIC，走 TCP\n"
            "    if metadata[\"network\"] == \"udp\" and metadata[\"dst_port\"] == \"443\":\n"
            "        return \"REJECT\"\n\n"
            "    ip = metadata[\"dst_ip\"]\n"
            "    if ip == \"\" and metadata[\"host\"].endswith(\".cn\"):\n"
            "        return \"DIRECT\"\n"
            "    return \"🐟 漏网之鱼\"\n");

  // The builder fetches the profile through a callback that asks the core again for the same id.
  // With a default ClashConfig and inputs that carry only this id, the four sections compared
  // below must come out unaltered.
  const CoreConfigSources sources{[this](qint64 id) { return getProfileConfig(*client, id); },
                                  scripts, preferences, secrets};
  CoreConfigInputs inputs;
  inputs.profileId = kProfileId;
  const Json built = await(buildCoreConfigMap(ClashConfig(), inputs, sources));
  EXPECT_EQ(built["proxies"], proxies);
  EXPECT_EQ(built["proxy-groups"], groups);
  EXPECT_EQ(built["rules"], profile["rules"]);
  EXPECT_EQ(built["script"], profile["script"]);

  // The file the core runs holds the built map exactly, for both readers.
  const QString configPath = home.filePath(QStringLiteral("config.yaml"));
  await(writeCoreConfigFile(configPath, built));
  QFile file(configPath);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The text on disk goes through decipherConfigText before it is read as YAML. An empty result
  // must end the test before yaml is dereferenced.
  const std::optional<QString> yaml = decipherConfigText(QString::fromLatin1(file.readAll()));
  ASSERT_TRUE(yaml);
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing two documents with thousands of
  // rules each.
  EXPECT_TRUE(yamlToJson(yaml->toUtf8()) == built);
  const LibyamlRead read = readWithLibyaml(yaml->toStdString());
  EXPECT_EQ(read.error, "");
  EXPECT_TRUE(read.document == built);

  EXPECT_EQ(await(client->setupConfig(SetupParams{})), QString());
  const ProxiesData running = await(client->getProxies());
  for (const Json& proxy : proxies) {
    const QString name = QString::fromStdString(proxy["name"].get<std::string>());
    EXPECT_EQ(running.proxies.value(name).value("type", Json()),
              coreProxyType(proxy["type"].get<std::string>()))
        << proxy;
  }
  for (const Json& group : groups) {
    const Json shown =
        running.proxies.value(QString::fromStdString(group["name"].get<std::string>()));
    EXPECT_EQ(shown.value("type", Json()), coreGroupType(group["type"].get<std::string>()));
    // JSON arrays compare element by element, so the members must also keep their order.
    EXPECT_EQ(shown.value("all", Json()), group["proxies"]) << group;
  }
}

}  // namespace
