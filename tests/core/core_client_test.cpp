/*
 * Drives the client against a fake core process and checks both directions: the answers the client
 * makes of the replies, and the requests the core received. A test starts the core first, and
 * those that set up a configuration or delete a file also call initialise() before doing so. For
 * commands that change something, an empty text means success and any other text is the error.
 * Queries give typed values, and the last test covers what they give when a reply is missing or
 * unreadable.
 */
#include "fake_core_fixture.h"

namespace {

// Shared by the tests below, which rely on its names and order: two proxies, a select group, a
// url-test group and one provider over http.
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
  // The callback is separate from the result and must have run by the time the call is over.
  EXPECT_TRUE(started);
  // The provider is reported by an event of its own, which need not have arrived when setupConfig
  // returns, so the test waits for it.
  EXPECT_TRUE(waitUntil([&] { return listener.events.contains("loaded:extra"); }));

  EXPECT_EQ(await(client->changeProxy(ChangeProxyParams{"Proxy", "Tokyo 1"})), QString());
  // Paris 9 is not a member of the group, and the core's own message comes through with the name
  // of the method before it.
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
  // The list is never closed, so this is no YAML at all. A missing reply becomes the empty text
  // through value_or, which would mean success, so it fails this check and cannot pass for a
  // refusal.
  EXPECT_NE(await(client->validateConfig(writeFile(QStringLiteral("bad.yaml"), "proxies: [a, b\n")))
                .value_or(QString()),
            QString());
  // Valid YAML, but a list at the top where a profile has to be a map.
  EXPECT_NE(await(client->validateConfig(writeFile(QStringLiteral("list.yaml"), "- a\n- b\n")))
                .value_or(QString()),
            QString());
  EXPECT_NE(await(client->validateConfig(home.filePath(QStringLiteral("absent.yaml"))))
                .value_or(QString()),
            QString());
}

TEST_F(FakeCoreTest, DelayTestAnswersWithTheDelayText) {
  ASSERT_EQ(startCore({{"delays", {{"Tokyo 1", 87}}}}), QString());
  EXPECT_EQ(await(client->asyncTestDelay(QStringLiteral("Tokyo 1"),
                                         QStringLiteral("https://t.example/"))),
            QStringLiteral(R"({"name":"Tokyo 1","url":"https://t.example/","value":87})"));
  // The request carries its parameters as a text that itself holds JSON, so they are compared as a
  // string, including the order of the keys and the timeout of 5000.
  const QList<Json> actions = receivedActions();
  ASSERT_EQ(actions.size(), 1);
  EXPECT_EQ(actions[0]["data"].get<std::string>(),
            R"({"proxy-name":"Tokyo 1","timeout":5000,"test-url":"https://t.example/"})");
}

// The first file lies under the home folder and is really removed; the second lies outside it and
// must give an error.
TEST_F(FakeCoreTest, DeleteFileStaysInsideTheHome) {
  ASSERT_EQ(startCore(), QString());
  EXPECT_TRUE(initialise());
  const QString inside = writeFile(QStringLiteral("old.yaml"), "a: 1\n");
  EXPECT_EQ(await(client->deleteFile(inside)), QString());
  EXPECT_FALSE(QFile::exists(inside));
  EXPECT_NE(await(client->deleteFile(QStringLiteral("/etc/hostname"))), QString());
}

TEST_F(FakeCoreTest, GetConfigAndGetProxiesAnswerFromTheFiles) {
  ASSERT_EQ(startCore(), QString());
  // There are two levels: the optional is empty when no reply came, and the Result tells whether
  // the core could read the file.
  const std::optional<Result<Json>> read =
      await(client->getConfig(writeFile(QStringLiteral("1.yaml"), profileYaml)));
  ASSERT_TRUE(read);
  const Result<Json>& profile = *read;
  ASSERT_EQ(profile.type, ResultType::success);
  EXPECT_EQ((*profile.data)["proxies"][1]["name"], "Osaka 2");
  EXPECT_EQ((*profile.data)["proxies"][1]["port"], 443);
  EXPECT_EQ((*profile.data)["proxy-groups"][0]["proxies"], Json({"Tokyo 1", "Osaka 2"}));

  // The fallback is a success on purpose, so a missing reply fails the check for an error below.
  const Result<Json> broken =
      await(client->getConfig(writeFile(QStringLiteral("2.yaml"), "proxies: [a\n")))
          .value_or(Result<Json>::success(Json::object()));
  EXPECT_EQ(broken.type, ResultType::error);
  EXPECT_FALSE(broken.data);
  EXPECT_FALSE(broken.message.isEmpty());

  EXPECT_TRUE(initialise());
  writeConfig(profileYaml);
  ASSERT_EQ(await(client->setupConfig(SetupParams{{{"Proxy", "Osaka 2"}}, "https://t.example/"})),
            QString());
  // The names come as GLOBAL, then the groups and the proxies in the order of the file, then the
  // two built-in ones.
  const ProxiesData proxies = await(client->getProxies());
  EXPECT_EQ(proxies.all,
            QList<QString>({"GLOBAL", "Proxy", "Auto", "Tokyo 1", "Osaka 2", "DIRECT", "REJECT"}));
  EXPECT_EQ(proxies.proxies.value("Proxy")["type"], "Selector");
  // Osaka 2 is the choice passed to setupConfig and not the first member of the group, so the
  // selection was really applied.
  EXPECT_EQ(proxies.proxies.value("Proxy")["now"], "Osaka 2");
  EXPECT_EQ(proxies.proxies.value("Auto")["type"], "URLTest");

  const QList<ExternalProvider> providers = await(client->getExternalProviders());
  ASSERT_EQ(providers.size(), 1);
  EXPECT_EQ(providers[0].name, "extra");
  EXPECT_EQ(providers[0].vehicleType, "HTTP");
  EXPECT_EQ(await(client->getExternalProvider(QStringLiteral("extra"))), providers[0]);
  // An unknown name gives an empty optional and no error.
  EXPECT_FALSE(await(client->getExternalProvider(QStringLiteral("absent"))));
}

TEST_F(FakeCoreTest, MissingOrUnreadableRepliesGiveDefaultsOrNone) {
  makeClient(quickTiming());
  Json methods = Json::object();
  // These four methods get no reply at all. The two below get one that lacks a field or is not
  // JSON.
  for (const char* method : {"getConfig", "getProxies", "getTraffic", "getExternalProviders"})
    methods[method] = {{"reply", "none"}};
  methods["getTotalTraffic"] = {{"data", R"({"up":5})"}};
  methods["getExternalProvider"] = {{"data", "not json"}};
  ASSERT_EQ(startCore({{"methods", methods}}), QString());

  // No profile stands in for the user's: the caller must tell.
  EXPECT_FALSE(await(client->getConfig(QStringLiteral("1.yaml"))).has_value());
  EXPECT_EQ(await(client->getProxies()), ProxiesData{});
  EXPECT_EQ(await(client->getTraffic(true)), Traffic{});
  // The reply holds just "up": 5, and the absent field counts as 0.
  EXPECT_EQ(await(client->getTotalTraffic(false)), (Traffic{5, 0}));
  EXPECT_TRUE(await(client->getExternalProviders()).isEmpty());
  EXPECT_FALSE(await(client->getExternalProvider(QStringLiteral("extra"))));
  // Six calls were made and six requests arrived, in the same order: index 2 is getTraffic and
  // index 3 getTotalTraffic, each with its flag passed on as a JSON boolean.
  const QList<Json> actions = receivedActions();
  ASSERT_EQ(actions.size(), 6);
  EXPECT_EQ(actions[2]["data"], true);
  EXPECT_EQ(actions[3]["data"], false);
}
