#include <QDir>

#include "core/core_config_builder.h"
#include "core/core_config_error.h"
#include "core/core_config_file.h"
#include "core/core_config_paths.h"
#include "core/profile_config.h"
#include "fake_core_fixture.h"
#include "platform/memory_secret_store.h"

namespace {

const QByteArray kProfileYaml = R"(proxies:
  - name: "Tokyo 1"
    type: ss
    server: t1.example.net
    port: 8388
proxy-groups:
  - name: Proxy
    type: select
    proxies: ["Tokyo 1", DIRECT]
rules:
  - DOMAIN-SUFFIX,example.org,DIRECT
  - MATCH,Proxy
)";

TEST_F(FakeCoreTest, TheStandInCoreDeciphersAndRunsTheBuiltConfiguration) {
  ASSERT_EQ(startCore(), QString());
  ASSERT_TRUE(initialise());
  ASSERT_TRUE(QDir().mkpath(profilesPath()));
  QFile profile(profilesPath() + QStringLiteral("/5.yaml"));
  ASSERT_TRUE(profile.open(QIODevice::WriteOnly | QIODevice::Truncate));
  profile.write(kProfileYaml);
  profile.close();

  PreferencesStore preferences(home.filePath(QStringLiteral("preferences.json")));
  ASSERT_TRUE(await(preferences.setPreferenceString(
      QStringLiteral("landing_proxy"),
      QStringLiteral(R"({"activeId": "1", "items": [{"id": "1", "label": "Home",
                         "ip": "192.0.2.4", "port": 1080}]})"))));
  MemorySecretStore secrets;
  OverrideScriptRunner scripts;
  const CoreConfigSources sources{[this](qint64 id) { return getProfileConfig(*client, id); },
                                  scripts, preferences, secrets};
  CoreConfigInputs inputs;
  inputs.profileId = 5;
  // The target here is MATCH, not a group. The build puts in Proxy, the target of the profile's
  // own closing MATCH rule, and places the added rule ahead of the profile's rules.
  inputs.addedRules = {Rule{1, QStringLiteral("DOMAIN,ads.example,MATCH"), std::nullopt}};
  const Json config = await(buildCoreConfigMap(ClashConfig(), inputs, sources));
  EXPECT_EQ(config["rules"], Json::parse(R"(["DOMAIN,ads.example,Proxy",
      "DOMAIN-SUFFIX,example.org,DIRECT", "MATCH,Proxy"])"));

  await(writeCoreConfigFile(home.filePath(QStringLiteral("config.yaml")), config));
  EXPECT_EQ(await(client->setupConfig(SetupParams{})), QString());
  const ProxiesData proxies = await(client->getProxies());
  EXPECT_TRUE(proxies.all.contains(QStringLiteral("Tokyo 1 → Home")));
  // The chained entry takes the place of the plain Tokyo 1 in the group, while DIRECT keeps its
  // place and gets no landing hop.
  EXPECT_EQ(proxies.proxies.value(QStringLiteral("Proxy"))["all"],
            Json::parse(R"(["Tokyo 1 → Home", "DIRECT"])"));

  // As the set-up writes it, with the chain's hops and GLOBAL's list made as they are written:
  // the core runs the same proxies.
  const QString path = home.filePath(QStringLiteral("config.yaml"));
  // Removed first, so that the second set-up cannot pass on the file left by the first write.
  ASSERT_TRUE(QFile::remove(path));
  CoreConfigJob job = await(prepareCoreConfig(ClashConfig(), inputs, sources));
  await(writeCoreConfig(path, std::move(job)));
  EXPECT_EQ(await(client->setupConfig(SetupParams{})), QString());
  EXPECT_EQ(await(client->getProxies()), proxies);
}

TEST_F(FakeCoreTest, AProfileTheCoreCannotReadEndsTheBuildWithItsMessage) {
  ASSERT_EQ(startCore(), QString());
  // No 404.yaml was written under the profiles directory, so the message has to name that file.
  const QString failure =
      failureText<CoreConfigError>([&] { await(getProfileConfig(*client, 404)); });
  EXPECT_TRUE(failure.contains(QStringLiteral("404.yaml"))) << failure.toStdString();
}

}  // namespace
