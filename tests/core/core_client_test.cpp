#include "fake_core_fixture.h"

namespace {

const QByteArray profileYaml = R"(proxies:
  - name: "Tokyo 1"
    type: ss
    server: t1.example.net
    port: 8388
  - name: "Osaka 2"
    type: trojan
    server: o2.example.net
    port: 443
proxy-groups:
  - name: Proxy
    type: select
    proxies: ["Tokyo 1", "Osaka 2"]
  - name: Auto
    type: url-test
    url: https://probe.example/
    proxies: ["Tokyo 1"]
proxy-providers:
  extra:
    type: http
    path: ./providers/extra.yaml
rules:
  - MATCH,Proxy
)";

}  // namespace

TEST_F(FakeCoreTest, SetupConfigDeciphersTheConfigurationAndChangeProxyFollowsIt) {
  ASSERT_EQ(startCore(), QString());
  EXPECT_TRUE(initialise());
  writeConfig(profileYaml);
  bool started = false;
  EXPECT_EQ(await(client->setupConfig(SetupParams{{{"Proxy", "Osaka 2"}}, "https://t.example/"},
                                      [&] { started = true; })),
            QString());
  EXPECT_TRUE(started);
  EXPECT_TRUE(waitUntil([&] { return listener.events.contains("loaded:extra"); }));

  EXPECT_EQ(await(client->changeProxy(ChangeProxyParams{"Proxy", "Tokyo 1"})), QString());
  EXPECT_EQ(await(client->changeProxy(ChangeProxyParams{"Proxy", "Paris 9"})),
            QStringLiteral("changeProxy: group Proxy has no proxy Paris 9"));
  EXPECT_NE(await(client->changeProxy(ChangeProxyParams{"Nowhere", "Tokyo 1"})), QString());

  // A file that is not enciphered is refused, not read in clear.
  writeFile(QStringLiteral("config.yaml"), profileYaml);
  EXPECT_EQ(await(client->setupConfig(SetupParams{})),
            QStringLiteral("setupConfig: config.yaml cannot be deciphered"));
}

TEST_F(FakeCoreTest, ValidateConfigParsesTheProfileFile) {
  ASSERT_EQ(startCore(), QString());
  EXPECT_EQ(await(client->validateConfig(writeFile(QStringLiteral("good.yaml"), profileYaml))),
            QString());
  EXPECT_NE(
      await(client->validateConfig(writeFile(QStringLiteral("bad.yaml"), "proxies: [a, b\n"))),
      QString());
  EXPECT_NE(await(client->validateConfig(writeFile(QStringLiteral("list.yaml"), "- a\n- b\n"))),
            QString());
  EXPECT_NE(await(client->validateConfig(home.filePath(QStringLiteral("absent.yaml")))), QString());
}

TEST_F(FakeCoreTest, DelayTestAnswersWithTheDelayText) {
  ASSERT_EQ(startCore({{"delays", {{"Tokyo 1", 87}}}}), QString());
  EXPECT_EQ(await(client->asyncTestDelay(QStringLiteral("Tokyo 1"),
                                         QStringLiteral("https://t.example/"))),
            QStringLiteral(R"({"name":"Tokyo 1","url":"https://t.example/","value":87})"));
  const QList<Json> actions = receivedActions();
  ASSERT_EQ(actions.size(), 1);
  EXPECT_EQ(actions[0]["data"].get<std::string>(),
            R"({"proxy-name":"Tokyo 1","timeout":5000,"test-url":"https://t.example/"})");
}

TEST_F(FakeCoreTest, DeleteFileStaysInsideTheHome) {
  ASSERT_EQ(startCore(), QString());
  EXPECT_TRUE(initialise());
  const QString inside = writeFile(QStringLiteral("old.yaml"), "a: 1\n");
  EXPECT_EQ(await(client->deleteFile(inside)), QString());
  EXPECT_FALSE(QFile::exists(inside));
  EXPECT_NE(await(client->deleteFile(QStringLiteral("/etc/hostname"))), QString());
}
