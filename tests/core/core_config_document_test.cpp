/*
 * Compares two ways to the same configuration: the map built in memory and turned into YAML, and
 * the document that is written straight into its enciphered form. The second is deciphered again,
 * and both must agree in every byte. The profiles are chosen for lists that are long, missing, of
 * the wrong type or filled with odd entries, each with and without a login on the landing proxy.
 */
#include <gtest/gtest.h>

#include "core/config_cipher.h"
#include "core/config_yaml.h"
#include "core/core_config_builder.h"
#include "core/core_config_file.h"

namespace {

LandingProxy proxyL(const char* username, const char* password) {
  LandingProxy proxy;
  proxy.id = QStringLiteral("1");
  proxy.label = QStringLiteral("L");
  proxy.ip = QStringLiteral("203.0.113.5");
  proxy.username = QString::fromUtf8(username);
  proxy.password = QString::fromUtf8(password);
  return proxy;
}

// The raw configuration and the proxy are the two parts that vary; the path and the id are the
// same for each job.
CoreConfigJob jobFor(const Json& rawConfig, const LandingProxy& proxy) {
  MakeRealProfileState state;
  state.profilesPath = QStringLiteral("/p");
  state.profileId = 1;
  state.rawConfig = rawConfig;
  return CoreConfigJob{std::move(state), proxy};
}

std::string writtenYaml(CoreConfigJob job) {
  // Enciphering may give nothing. The check reports that, and the fallbacks then lead to an empty
  // text, which differs from the expected one as well.
  const std::optional<QByteArray> content = encipheredCoreConfig(buildCoreConfigDocument(job));
  EXPECT_TRUE(content);
  return decipherConfigText(QString::fromLatin1(content.value_or(QByteArray())))
      .value_or(QString())
      .toStdString();
}

// Many proxies and groups: both added lists are long enough to be written in slices, across
// the border between a list's own items and the added ones.
Json longProfile() {
  Json proxies = Json::array();
  Json members = Json::array();
  for (int i = 0; i < 3000; ++i) {
    proxies.push_back(Json{{"name", "n" + std::to_string(i)}, {"udp", true}});
    // The members run against the order of the proxies: n0 is the first proxy but comes last here,
    // before REJECT, so matching the two by position would give wrong names.
    members.push_back("n" + std::to_string(2999 - i));
  }
  members.push_back("REJECT");
  return Json{
      {"proxies", proxies},
      {"proxy-groups",
       {{{"name", "All"}, {"proxies", members}}, {{"name", "GLOBAL"}, {"proxies", members}}}}};
}

// The chain's hops and chained lists made as they are written give the bytes of the map that
// holds them.
TEST(CoreConfigDocument, WritesTheSameYamlAsTheMapWithTheChainInIt) {
  // The rows cover entries that are not maps, names that are numbers or missing, a name used
  // twice, and the global group in several spellings, with and without a usable list.
  const struct {
    const char* name;
    Json profile;
  } cases[] = {
      {"odd entries and a lower-case global with rejects",
       Json::parse(R"({"proxies": [{"name": "A"}, "odd", {"type": "x"}, {"name": 7}, {"name": "B"}],
         "proxy-groups": [{"name": "Auto", "proxies": ["A", "B", "DIRECT", 3]},
           {"name": "global", "proxies": ["Auto", "reject", "A", "REJECT"]},
           {"name": "Empty", "type": "select"}, "not a group"]})")},
      {"no lists at all", Json::parse(R"({"mode": "rule"})")},
      {"no proxies", Json::parse(R"({"proxies": [], "proxy-groups": []})")},
      {"a name twice and two globals, one without a list",
       Json::parse(R"({"proxies": [{"name": "A"}, {"name": "A", "type": "again"}],
         "proxy-groups": [{"name": "GLOBAL"}, {"name": "G", "proxies": ["A"]},
           {"name": "Global", "proxies": []}, {"name": "GLOBAL", "proxies": "x"}]})")},
      {"proxies that are not a list", Json::parse(R"({"proxies": 3, "proxy-groups": []})")},
      {"a long list", longProfile()},
  };
  for (const auto& [name, profile] : cases) {
    // An empty user name and password stand for a proxy without a login, so both forms of the
    // added hops are compared.
    for (const LandingProxy& proxy : {proxyL("", ""), proxyL("u", "p")}) {
      SCOPED_TRACE(name);
      // A job is made anew for each of the two ways, so neither can see changes the other made to
      // its state.
      const std::string expected = configYamlText(buildCoreConfig(jobFor(profile, proxy)));
      EXPECT_TRUE(writtenYaml(jobFor(profile, proxy)) == expected) << expected;
    }
  }
}

}  // namespace
