#include <gtest/gtest.h>
#include <QByteArray>

#include "fake_panel.h"
#include "model/layout_providers.h"
#include "panel/api_host_resolver.h"
#include "panel/doh_lookup.h"
#include "panel/panel_api_client.h"
#include "panel/remote_config_state.h"
#include "panel_test_support.h"
#include "state/provider_container.h"
#include "test_support.h"

namespace {

// The encoded text has no line breaks, so it can serve both as a document body and as the data of
// a TXT record.
std::string base64Of(const Json& json) { return jsonBytes(json).toBase64().toStdString(); }

// Type 16 is TXT. The data carries its own double quotes inside the JSON string, so the lookup has
// to strip them before decoding; base64 text contains no quotes that would need escaping.
Json txtRecord(const std::string& text) {
  return {{"name", "d"}, {"type", 16}, {"data", "\"" + text + "\""}};
}

}  // namespace

TEST(ApiHostResolver, Base64DocumentSourceMakesTheLiveHostCurrent) {
  FakePanel live;
  const int dead = closedPort();
  // The dead host is listed first, so the search must get past a refused probe. The live host ends
  // in a slash that must not show up doubled in the resulting base URL.
  live.script(Json::array(
      {{{"path", "/config.b64"},
        {"body", base64Of(configListing({QStringLiteral("http://127.0.0.1:%1").arg(dead),
                                         live.url() + QStringLiteral("/")}))}}}));
  PanelApiClient client(optionsFor({live.url(QStringLiteral("/config.b64"))}, live));
  ApiHostResolver& resolver = client.resolver();
  int changes = 0;
  // Connected before the search starts, so the count of 1 below covers all of it: one successful
  // search announces its configuration once, although two hosts were listed.
  QObject::connect(&resolver, &ApiHostResolver::remoteConfigChanged, [&] { ++changes; });

  EXPECT_TRUE(await(resolver.resolveApiHost()));

  EXPECT_EQ(client.currentApiBaseUrl(), live.apiBase());
  EXPECT_EQ(resolver.currentHost(), live.apiBase());
  EXPECT_EQ(resolver.errorCode(), std::nullopt);
  ASSERT_TRUE(resolver.currentRemoteConfig().has_value());
  EXPECT_EQ(resolver.currentRemoteConfig()->hostSource, QStringLiteral("https://site.test"));
  EXPECT_EQ(changes, 1);
  // A host is probed by asking for its guest/comm/config, and the data from that probe stays
  // available after the search.
  EXPECT_TRUE(resolver.guestConfigData().has_value());
}

TEST(ApiHostResolver, TheStateFollowsTheRemoteConfiguration) {
  FakePanel live;
  live.script(Json::array(
      {{{"path", "/config.json"}, {"json", configListing({live.url() + QStringLiteral("/")})}}}));
  PanelApiClient client(optionsFor({live.url(QStringLiteral("/config.json"))}, live));
  ProviderContainer container;
  followRemoteConfigInState(client.resolver(), container);
  EXPECT_FALSE(container.read(remoteConfigProvider));

  EXPECT_TRUE(await(client.resolver().resolveApiHost()));
  const std::optional<Json> stated = container.read(remoteConfigProvider);
  ASSERT_TRUE(stated);
  EXPECT_EQ((*stated)["host_source"], "https://site.test");

  // A reset has to reach the container as well; otherwise pages would go on showing a
  // configuration the resolver has dropped.
  client.resolver().resetApiUrl();
  EXPECT_FALSE(container.read(remoteConfigProvider));
}

TEST(ApiHostResolver, TxtPayloadSplitOverTwoRecordsMakesTheLiveHostCurrent) {
  FakePanel live;
  const std::string payload = base64Of(configListing({live.url()}));
  // Neither half is a complete document, so the JSON parses only if the records are joined in the
  // order of the answer.
  const size_t half = payload.size() / 2;
  // The type 1 record between the halves is an address and must stay out of the join, where its
  // dots would spoil the base64. The second resolver reports Status 2, a server failure, so the
  // first one's answer has to carry the result.
  live.script(
      Json::array({{{"path", "/resolve"},
                    {"query", "name=cfg.quorvane.test"},
                    {"json",
                     {{"Status", 0},
                      {"Answer", Json::array({txtRecord(payload.substr(0, half)),
                                              {{"name", "d"}, {"type", 1}, {"data", "10.0.0.1"}},
                                              txtRecord(payload.substr(half))})}}}},
                   {{"path", "/dns-query"}, {"json", {{"Status", 2}}}}}));
  PanelApiClient client(optionsFor({QStringLiteral("cfg.quorvane.test")}, live));

  EXPECT_TRUE(await(client.resolver().resolveApiHost()));
  // The source above was a bare name; here it has a scheme, which must be removed before the name
  // is asked for.
  EXPECT_TRUE(
      await(client.resolver().lookupConfigTxt(QStringLiteral("https://cfg.quorvane.test"))));

  EXPECT_EQ(client.currentApiBaseUrl(), live.apiBase());
  const Json asked = live.requestsTo(QStringLiteral("/resolve"))[0];
  EXPECT_EQ(asked["query"], "name=cfg.quorvane.test&type=TXT");
  EXPECT_EQ(asked["headers"]["accept"], "application/dns-json");
}

TEST(ApiHostResolver, AllSourcesFailingGiveTheConfigurationError) {
  FakePanel panel;
  // Each source fails in its own way. The 404 carries a valid listing, so the status has to be
  // checked as well as the body; the others are a listing without hosts, an empty DNS answer and a
  // resolver error.
  panel.script(Json::array(
      {{{"path", "/missing.json"}, {"status", 404}, {"json", configListing({panel.url()})}},
       {{"path", "/invalid.json"}, {"json", {{"hosts", Json::array()}}}},
       {{"path", "/resolve"}, {"json", {{"Status", 0}, {"Answer", Json::array()}}}},
       {{"path", "/dns-query"}, {"status", 500}, {"body", ""}}}));
  PanelClientOptions options =
      optionsFor({panel.url(QStringLiteral("/missing.json")),
                  panel.url(QStringLiteral("/invalid.json")), QStringLiteral("cfg.quorvane.test")},
                 panel);
  PanelApiClient client(options);

  EXPECT_FALSE(await(client.resolver().resolveApiHost()));

  EXPECT_EQ(client.resolver().errorCode(), QStringLiteral("CONFIG_ERROR"));
  EXPECT_FALSE(client.resolver().currentRemoteConfig().has_value());
  // Loading alone reports the failure by throwing, whereas resolveApiHost turned it into false and
  // an error code.
  EXPECT_EQ(failureOf([&] { await(client.resolver().loadRemoteConfig()); }),
            QStringLiteral("所有配置源都失败"));
}

TEST(ApiHostResolver, AllHostsDeadGiveTheHostErrorWithTheLastProbeFailure) {
  FakePanel panel;
  // The listed host already has a path, so its probe goes to /busy/guest/comm/config with no
  // /api/v1 in between.
  panel.script(Json::array(
      {{{"path", "/config.json"}, {"json", configListing({panel.url(QStringLiteral("/busy"))})}},
       {{"path", "/busy/guest/comm/config"}, {"status", 503}, {"json", Json::object()}}}));
  PanelApiClient client(optionsFor({panel.url(QStringLiteral("/config.json"))}, panel));
  ApiHostResolver& resolver = client.resolver();

  EXPECT_FALSE(await(resolver.resolveApiHost()));

  EXPECT_EQ(resolver.errorCode(), QStringLiteral("API_HOST_ERROR"));
  EXPECT_EQ(resolver.lastProbeError(), QStringLiteral("HTTP 503"));
  // The configuration was loaded and stays; only the host is absent. That separates this error
  // from CONFIG_ERROR.
  EXPECT_TRUE(resolver.currentRemoteConfig().has_value());
  EXPECT_FALSE(resolver.currentHost().has_value());
  EXPECT_FALSE(client.currentApiBaseUrl().has_value());

  panel.script(Json::array(
      {{{"path", "/config.json"},
        {"json", configListing({QStringLiteral("http://127.0.0.1:%1").arg(closedPort())})}}}));
  // Drops the loaded configuration, so the next search reads the new listing with the closed port.
  resolver.resetApiUrl();
  EXPECT_FALSE(await(resolver.resolveApiHost()));
  // A refused connection has no HTTP status to report, so the text for a failed connection takes
  // its place.
  EXPECT_EQ(resolver.lastProbeError(), QStringLiteral("无法连接"));
}

TEST(ApiHostResolver, SecondConfigurationWinsWhenOnlyItsHostAnswers) {
  FakePanel panel;
  // The first configuration arrives at once but leads to a closed port; the usable one comes 0.2 s
  // later. The search may not give up, nor settle, on the first configuration that loads.
  panel.script(Json::array(
      {{{"path", "/first.json"},
        {"json", configListing({QStringLiteral("http://127.0.0.1:%1").arg(closedPort())})}},
       {{"path", "/second.json"}, {"delay", 0.2}, {"json", configListing({panel.url()})}}}));
  PanelApiClient client(optionsFor(
      {panel.url(QStringLiteral("/first.json")), panel.url(QStringLiteral("/second.json"))},
      panel));

  EXPECT_TRUE(await(client.resolver().resolveApiHost()));
  EXPECT_EQ(client.resolver().currentHost(), panel.apiBase());
}

TEST(ApiHostResolver, ConcurrentLoadsShareOneSetOfRequests) {
  FakePanel panel;
  panel.script(Json::array(
      {{{"path", "/config.json"}, {"delay", 0.2}, {"json", configListing({panel.url()})}}}));
  PanelApiClient client(optionsFor({panel.url(QStringLiteral("/config.json"))}, panel));

  // Both calls are made before either is awaited, and the answer takes 0.2 s, so the second finds
  // the first still under way.
  auto first = client.resolver().loadRemoteConfig();
  auto second = client.resolver().loadRemoteConfig();
  EXPECT_EQ(await(std::move(first)), await(std::move(second)));
  EXPECT_EQ(panel.requestsTo(QStringLiteral("/config.json")).size(), 1u);
}

TEST(ApiHostResolver, RefusesConfigurationsAboveFiveMebibytes) {
  FakePanel panel;
  Json config = configListing({panel.url()});
  // The empty pad is inserted first so that its key and quotes are already counted. Each x then
  // adds one byte: a listing of 300 bytes would get 5242580 of them to reach 5242880, which is 5
  // MiB.
  config["pad"] = "";
  config["pad"] = std::string(5242880 - jsonBytes(config).size(), 'x');
  const std::string padded = jsonBytes(config).toStdString();
  ASSERT_EQ(padded.size(), 5242880u);
  // A trailing space keeps the JSON valid, so only the one extra byte can cause the refusal.
  panel.script(Json::array({{{"path", "/exact.json"}, {"body", padded}},
                            {{"path", "/over.json"}, {"body", padded + " "}}}));
  PanelApiClient client(optionsFor({}, panel));

  EXPECT_TRUE(await(client.resolver().fetchConfigSource(panel.url(QStringLiteral("/exact.json")))));
  EXPECT_FALSE(await(client.resolver().fetchConfigSource(panel.url(QStringLiteral("/over.json")))));
}

TEST(ApiHostResolver, FormsTheProbeBaseUrlOfEachCandidate) {
  // A missing scheme becomes https and outer spaces are trimmed. /api/v1 is added only where the
  // host has no path beyond a slash; /custom/v2 and /panel are kept as they are. A blank entry
  // gives no address.
  const std::vector<std::pair<QString, std::optional<QString>>> cases = {
      {QStringLiteral("api.example.test/"), QStringLiteral("https://api.example.test/api/v1")},
      {QStringLiteral(" https://api.example.test "),
       QStringLiteral("https://api.example.test/api/v1")},
      {QStringLiteral("https://api.example.test/custom/v2"),
       QStringLiteral("https://api.example.test/custom/v2")},
      {QStringLiteral("api.example.test/panel"), QStringLiteral("https://api.example.test/panel")},
      {QStringLiteral("   "), std::nullopt},
  };
  for (const auto& [host, base] : cases)
    EXPECT_EQ(ApiHostResolver::probeBaseUrl(host), base) << host.toStdString();
}

TEST(DohLookup, MoreLinksAskTheSecondResolverWithAcceptAndTheFirstWithout) {
  FakePanel panel;
  const Json links = {{"groups", Json::array()}};
  // Both resolvers give the same answer, so the result does not depend on which is faster.
  const Json answer = {{"Status", 0}, {"Answer", Json::array({txtRecord(base64Of(links))})}};
  panel.script(Json::array(
      {{{"path", "/resolve"}, {"json", answer}}, {{"path", "/dns-query"}, {"json", answer}}}));

  const auto document = await(lookupMoreLinksTxt(panel.url(QStringLiteral("/resolve")),
                                                 panel.url(QStringLiteral("/dns-query")),
                                                 QStringLiteral("http://links.quorvane.test")));

  EXPECT_EQ(document, links);
  // The lookup can return on the first answer, before the other request is in the log, so the
  // header checks wait for both.
  ASSERT_TRUE(waitUntil([&] { return panel.requests().size() == 2; }));
  EXPECT_FALSE(panel.requestsTo(QStringLiteral("/resolve"))[0]["headers"].contains("accept"));
  const Json second = panel.requestsTo(QStringLiteral("/dns-query"))[0];
  EXPECT_EQ(second["headers"]["accept"], "application/dns-json");
  EXPECT_EQ(second["query"], "name=links.quorvane.test&type=TXT");
}

TEST(DohLookup, UpdateInformationGoesThroughThePanelClientWithoutToken) {
  FakePanel panel;
  const Json update = {{"version", "2.0.0"}};
  // The first resolver reports failure, so the document has to come from the second.
  panel.script(Json::array(
      {{{"path", "/resolve"}, {"json", {{"Status", 2}}}},
       {{"path", "/dns-query"},
        {"json", {{"Status", 0}, {"Answer", Json::array({txtRecord(base64Of(update))})}}}}}));
  PanelApiClient client(optionsFor({}, panel));
  // A token is set so that its absence from the resolver requests below means something.
  client.setAuthToken(QStringLiteral("secret"));

  EXPECT_EQ(await(lookupUpdateInfoTxt(client, QStringLiteral("update.quorvane.test"))), update);
  for (const Json& request : panel.requests())
    EXPECT_FALSE(request["headers"].contains("authorization"));
}
