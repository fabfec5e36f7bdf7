/*
 * Checks how a landing proxy is chained behind the proxies of a configuration. Each named proxy
 * gets a second entry, a hop that dials through it, and the groups are rewritten to name the hops
 * in place of the originals. Other tests cover how the active entry is picked from its stored JSON
 * text, and the whole path from preferences and secret store to the changed configuration, which
 * stays as it was when there is nothing usable to inject.
 */
#include "core/landing_proxy_injection.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/core_config_error.h"
#include "model/landing_proxy_password.h"
#include "platform/memory_secret_store.h"
#include "test_support.h"

namespace {

// The string "odd" and the entry without a name cannot be chained. They stay in the list but get
// no hop, so four entries grow to six.
const char* kTwoProxies = R"({
  "proxies": [{"name": "A", "type": "ss"}, {"name": "B", "type": "vmess"}, "odd", {"type": "x"}],
  "proxy-groups": [
    {"name": "Auto", "type": "url-test", "proxies": ["A", "B", "DIRECT"]},
    {"name": "Global", "type": "select", "proxies": ["Auto", "reject", "REJECT", "A"]},
    {"name": "Empty", "type": "select"}]})";

// The user name, password and protocol keep their defaults, so a test sets only what it is about.
LandingProxy proxyL() {
  LandingProxy proxy;
  proxy.id = QStringLiteral("1");
  proxy.label = QStringLiteral("L");
  proxy.ip = QStringLiteral("203.0.113.5");
  proxy.port = 1080;
  return proxy;
}

TEST(LandingProxyInjection, ChainsEveryProxyAndPointsTheGroupsAtTheChains) {
  Json config = Json::parse(kTwoProxies);
  LandingProxy proxy = proxyL();
  proxy.username = QStringLiteral("u");
  chainThroughLandingProxy(config, proxy);
  // The hops follow the four original entries, so the first is at index 4. It has no "password"
  // key because the password is empty, while the user name was set above.
  EXPECT_EQ(config["proxies"][4], Json::parse(R"({"name": "A → L", "type": "socks5",
      "server": "203.0.113.5", "port": 1080, "dialer-proxy": "A", "username": "u"})"));
  EXPECT_EQ(config["proxies"][5]["name"], "B → L");
  EXPECT_EQ(config["proxies"].size(), 6u);
  // "Auto" has its members replaced in place. "Global" is taken for the global group although its
  // case differs, so no other is added: it starts with all the hops and DIRECT, then keeps
  // "reject" and "REJECT", while "Auto" and "A" drop out. "Empty" gets no list.
  EXPECT_EQ(config["proxy-groups"], Json::parse(R"([
    {"name": "Auto", "type": "url-test", "proxies": ["A → L", "B → L", "DIRECT"]},
    {"name": "Global", "type": "select", "proxies": ["A → L", "B → L", "DIRECT", "reject", "REJECT"]},
    {"name": "Empty", "type": "select"}])"));
}

TEST(LandingProxyInjection, AddsAGlobalGroupWhenThereIsNone) {
  Json config = Json::parse(R"({"proxies": [{"name": "A"}]})");
  chainThroughLandingProxy(config, proxyL());
  EXPECT_EQ(
      config["proxy-groups"],
      Json::parse(R"([{"name": "GLOBAL", "type": "select", "proxies": ["A → L", "DIRECT"]}])"));
  // An empty configuration still gets both lists, and DIRECT is then the only choice in the new
  // group.
  Json empty = Json::object();
  chainThroughLandingProxy(empty, proxyL());
  EXPECT_EQ(empty, Json::parse(R"({"proxies": [], "proxy-groups": [{"name": "GLOBAL",
      "type": "select", "proxies": ["DIRECT"]}]})"));
}

// Many proxies (hops made in slices, names colliding in the index) and a name listed twice,
// which the group then names by its last hop.
TEST(LandingProxyInjection, EveryMemberTakesTheChainOfItsOwnProxyInALongList) {
  // The members run in the opposite order to the proxies, so pairing them by position instead of
  // by name would fail: member 0 is "n4999".
  Json proxies = Json::array();
  Json members = Json::array();
  for (int i = 0; i < 5000; ++i) {
    proxies.push_back(Json{{"name", "n" + std::to_string(i)}});
    members.push_back("n" + std::to_string(4999 - i));
  }
  proxies.push_back(Json{{"name", "n7"}, {"type", "again"}});
  Json config{{"proxies", proxies}, {"proxy-groups", {{{"name", "All"}, {"proxies", members}}}}};
  chainThroughLandingProxy(config, proxyL());
  // The repeated "n7" makes 5001 entries, and each gets a hop: 2 * 5001 = 10002. The hop of the
  // repeated one is the last, at index 10001.
  ASSERT_EQ(config["proxies"].size(), 10002u);
  const Json& chained = config["proxy-groups"][0]["proxies"];
  for (int i = 0; i < 5000; ++i)
    ASSERT_EQ(chained[size_t(i)], "n" + std::to_string(4999 - i) + " → L") << i;
  // Both hops of "n7" carry its chained name; the group's member is the same text.
  EXPECT_EQ(config["proxies"][10001]["dialer-proxy"], "n7");
  EXPECT_EQ(config["proxies"][10001]["name"], "n7 → L");
}

TEST(LandingProxyInjection, ReadsTheActiveEntryLeniently) {
  const auto read = [](const char* text) { return activeLandingProxy(QString::fromUtf8(text)); };
  // The entry is found by its id, not its place. A port written as text is read as a number, and
  // an empty label gives way to the default one.
  const auto active = read(R"({"activeId": "2", "items": [{"id": "1", "ip": "x"},
      {"id": "2", "ip": "198.51.100.1", "port": "8080", "protocol": "http", "label": "",
       "username": "u", "password": "old"}]})");
  ASSERT_TRUE(active);
  EXPECT_EQ(active->label, QStringLiteral("落地代理"));
  EXPECT_EQ(active->port, 8080);
  EXPECT_EQ(active->protocol, QStringLiteral("http"));
  EXPECT_EQ(active->password, QStringLiteral("old"));

  const auto defaults =
      read(R"({"activeId": "1", "items": [{"id": "1", "ip": "h", "port": "x"}]})");
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->port, 1080);
  EXPECT_EQ(defaults->protocol, QStringLiteral("socks5"));
  // A port with a fraction part of zero counts as a whole number.
  EXPECT_EQ(read(R"({"activeId": "1", "items": [{"id": "1", "ip": "h", "port": 2080.0}]})")->port,
            2080);
  // Numbers beyond any port once gave whatever the machine made of them.
  for (const char* port : {"1e300", "4294968376", "18446744073709551615", "-1e19"})
    EXPECT_EQ(read((R"({"activeId": "1", "items": [{"id": "1", "ip": "h", "port": )" +
                    std::string(port) + "}]}")
                       .c_str())
                  ->port,
              1080)
        << port;

  // These all mean that no proxy is active, which is a normal state and not an error. An id
  // without an entry and an entry without an address count too.
  for (const char* none :
       {R"({"activeId": null, "items": [{"id": "1", "ip": "h"}]})",
        R"({"activeId": "", "items": []})",
        R"({"activeId": "9", "items": [{"id": "1", "ip": "h"}]})",
        R"({"activeId": "1", "items": [{"id": "1", "ip": ""}]})", R"({"activeId": "1"})"})
    EXPECT_FALSE(read(none)) << none;
  // Here a part has the wrong kind, and that throws. A null id means none while a numeric one is
  // an error; an unreadable port falls back to 1080 while a numeric label is an error.
  for (const char* bad :
       {"not json", "[1]", R"({"activeId": 1})", R"({"activeId": "1", "items": {}})",
        R"({"activeId": "1", "items": [{"id": "1", "ip": "h", "label": 3}]})"})
    EXPECT_THROW(read(bad), CoreConfigError) << bad;
}

struct InjectTest : testing::Test {
  QTemporaryDir dir;
  PreferencesStore preferences{dir.filePath(QStringLiteral("preferences.json"))};
  MemorySecretStore secrets;

  // Does the two steps in turn: read the active proxy with its password, then inject it. Without a
  // proxy the configuration comes back as parsed.
  Json inject(const char* config) {
    Json configuration = Json::parse(config);
    if (const auto proxy = await(readLandingProxy(preferences, secrets)))
      injectLandingProxy(configuration, *proxy);
    return configuration;
  }
  void store(const char* document) {
    ASSERT_TRUE(await(preferences.setPreferenceString(QStringLiteral("landing_proxy"),
                                                      QString::fromUtf8(document))));
  }
};

TEST_F(InjectTest, TakesThePasswordFromTheSecureStore) {
  store(R"({"activeId": "7", "items": [{"id": "7", "label": "Home", "ip": "192.0.2.1",
      "port": 1081, "username": "me", "password": ""}]})");
  // The secret's key is made from the entry's id, so it has to match the "7" stored above. The
  // password in the preferences is empty and the one written here must win.
  EXPECT_TRUE(
      await(secrets.write(landingProxyPasswordKey(QStringLiteral("7")), QStringLiteral("s3")))
          .ok());
  const Json config = inject(R"({"proxies": [{"name": "A"}]})");
  EXPECT_EQ(config["proxies"][1]["password"], "s3");
  EXPECT_EQ(config["proxies"][1]["name"], "A → Home");
  EXPECT_EQ(config["proxies"][1]["port"], 1081);
}

TEST_F(InjectTest, LeavesTheConfigurationAloneWithoutAnActiveProxyOrOnAFailure) {
  const char* config = R"({"proxies": {"A": 1}, "mode": "rule"})";
  // Nothing has been stored yet, so there is no proxy to inject.
  EXPECT_EQ(inject(config), Json::parse(config));
  store(R"({"activeId": "7", "items": [{"id": "7", "ip": "192.0.2.1"}]})");
  EXPECT_EQ(inject(config), Json::parse(config));  // "proxies" is not a list
  // The broken text must not surface as an exception; it ends as a configuration without changes.
  store("{broken");
  EXPECT_EQ(inject(R"({"proxies": []})"), Json::parse(R"({"proxies": []})"));
}

}  // namespace
