/*
 * Builds the final core configuration from a raw profile, the app's patch and the added rules, and
 * checks it against golden files and small cases. The golden tests compare text, so the order of
 * the keys counts as much as their values. The small tests start from baseState(), change one
 * thing and look at one section: rules, DNS or the error raised. The last one runs the same build
 * on a worker and reads its result or failure from a future.
 */
#include "core/make_real_profile.h"

#include <gtest/gtest.h>

#include <QFile>

#include "core/config_cipher.h"
#include "core/config_yaml.h"
#include "core/core_config_builder.h"
#include "core/core_config_error.h"
#include "core/core_config_file.h"
#include "test_support.h"

namespace {

// The check does not stop a helper that returns a value. A file that cannot be opened is reported
// with its path, and parsing the empty text then throws.
Json readJson(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return Json::parse(file.readAll().toStdString());
}

std::string readText(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return file.readAll().toStdString();
}

// Rule ids count from 1: the size is read before the rule is appended.
QList<Rule> rules(const QStringList& lines) {
  QList<Rule> list;
  for (const QString& line : lines) list.append(Rule{list.size() + 1, line, std::nullopt});
  return list;
}

// Reads each field without a fallback, so a fixture must hold all of these keys with the right
// kinds.
MakeRealProfileState stateFromFixture(const Json& fixture) {
  MakeRealProfileState state;
  state.profilesPath = fixture["profilesPath"].get<QString>();
  state.profileId = fixture["profileId"].get<qint64>();
  state.rawConfig = fixture["rawConfig"];
  state.realPatchConfig = fixture["patch"].get<ClashConfig>();
  state.overrideDns = fixture["overrideDns"].get<bool>();
  state.appendSystemDns = fixture["appendSystemDns"].get<bool>();
  state.addedRules = rules(fixture["addedRules"].get<QStringList>());
  state.defaultUA = fixture["defaultUA"].get<QString>();
  return state;
}

class GoldenProfile : public testing::TestWithParam<const char*> {};

// The parameter names a pair of fixtures, the input as .json and the expected text as .yaml. A
// changed quote or key order in the output fails the test.
TEST_P(GoldenProfile, BuildsTheExactYaml) {
  const QString base = QStringLiteral("core_config/") + QString::fromUtf8(GetParam());
  const Json fixture = readJson(testDataPath(base + QStringLiteral(".json")));
  const std::string yaml = configYamlText(makeRealProfileConfig(stateFromFixture(fixture)));
  EXPECT_EQ(yaml, readText(testDataPath(base + QStringLiteral(".yaml"))));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, GoldenProfile, testing::Values("subscription", "bare"));

// Compressed as qCompress writes it: the fixtures are megabytes of JSON.
QByteArray readCompressed(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  // qUncompress needs the length that qCompress puts before the data, so a bare zlib file will not
  // do. Damaged data gives an empty array, which then fails as JSON.
  return qUncompress(file.readAll());
}

LandingProxy landingProxyFromFixture(const Json& item) {
  LandingProxy proxy;
  proxy.id = item["id"].get<QString>();
  proxy.label = item["label"].get<QString>();
  proxy.ip = item["ip"].get<QString>();
  proxy.port = item["port"].get<int>();
  proxy.username = item["username"].get<QString>();
  proxy.password = item["password"].get<QString>();
  proxy.protocol = item["protocol"].get<QString>();
  return proxy;
}

// 10,000 proxies through the chain proxy and the rewrite, with hosts and policies that repeat
// the profile's: the map, in order, as the first builder made it (large.golden.json.z).
TEST(GoldenProfile, LargeSubscriptionBuildsTheSameMapInTheSameOrder) {
  const Json fixture =
      Json::parse(readCompressed(testDataPath(QStringLiteral("core_config/large.json.z"))));
  CoreConfigJob job{stateFromFixture(fixture), landingProxyFromFixture(fixture["landingProxy"])};
  const std::string built = buildCoreConfig(std::move(job)).dump();
  const QByteArray golden =
      readCompressed(testDataPath(QStringLiteral("core_config/large.golden.json.z")));
  // The sizes are compared first because two numbers make a readable failure. The texts go through
  // EXPECT_TRUE, as EXPECT_EQ would print megabytes when they differ.
  ASSERT_EQ(built.size(), size_t(golden.size()));
  EXPECT_TRUE(built == golden.toStdString());
}

// The same with the chain's hops and chained list made as they are written: the golden map's
// YAML, byte for byte.
TEST(GoldenProfile, LargeSubscriptionWritesTheGoldenMapsYaml) {
  const Json fixture =
      Json::parse(readCompressed(testDataPath(QStringLiteral("core_config/large.json.z"))));
  CoreConfigJob job{stateFromFixture(fixture), landingProxyFromFixture(fixture["landingProxy"])};
  // This takes the writing path: the document is written and enciphered in one go, then deciphered
  // here. Its text must equal the YAML of the same golden map that the test above compares, so the
  // two ways of building have to agree.
  const std::optional<QByteArray> content = encipheredCoreConfig(buildCoreConfigDocument(job));
  ASSERT_TRUE(content);
  const Json golden =
      Json::parse(readCompressed(testDataPath(QStringLiteral("core_config/large.golden.json.z"))));
  EXPECT_TRUE(decipherConfigText(QString::fromLatin1(*content))->toStdString() ==
              configYamlText(golden));
}

// The smallest state that builds. Everything not set here keeps its default, including the patch,
// whose values show up in the results below.
MakeRealProfileState baseState(Json rawConfig) {
  MakeRealProfileState state;
  state.profilesPath = QStringLiteral("/p");
  state.profileId = 1;
  state.rawConfig = std::move(rawConfig);
  return state;
}

TEST(MakeRealProfile, WithoutAddedRulesTheProfileRulesMoveToTheEnd) {
  const Json config = makeRealProfileConfig(
      baseState(Json::parse(R"({"rules": ["A,b,C", "MATCH,Proxy"], "proxies": []})")));
  // The map keeps insertion order, so back() is the last section. "rules" came first in the
  // profile, and "proxies" now leads.
  EXPECT_EQ(config.back(), Json::parse(R"(["A,b,C", "MATCH,Proxy"])"));
  EXPECT_EQ(config.items().begin().key(), "proxies");
  EXPECT_EQ(makeRealProfileConfig(baseState(Json::object()))["rules"], Json::array());
}

TEST(MakeRealProfile, MatchTargetsFollowTheProfilesLastMatchRule) {
  struct Case {
    const char* profileRules;
    QStringList added;
    const char* expected;
  };
  // In the first case the last MATCH rule names Proxy, so the added target "match" becomes Proxy
  // while DIRECT stays. The second has no MATCH rule and keeps "match" as written. In the third
  // "MATCH," names no target and is passed over for the one before it; "Match" is recognised in
  // any case, and the options after it stay in place.
  const Case cases[] = {
      {R"(["MATCH,Direct", "DOMAIN,a.com,X", "MATCH,Proxy"])",
       {"DOMAIN-KEYWORD,video,match", "DOMAIN,b.com,DIRECT"},
       R"(["DOMAIN-KEYWORD,video,Proxy", "DOMAIN,b.com,DIRECT", "MATCH,Direct", "DOMAIN,a.com,X",
           "MATCH,Proxy"])"},
      {R"(["DOMAIN,a.com,X"])",
       {"DOMAIN-KEYWORD,video,match"},
       R"(["DOMAIN-KEYWORD,video,match", "DOMAIN,a.com,X"])"},
      {R"(["MATCH,Proxy", "MATCH,"])",
       {"IP-CIDR,10.0.0.0/8,Match,src,no-resolve", "DOMAIN-SUFFIX,x,DIRECT,no-resolve"},
       R"(["IP-CIDR,10.0.0.0/8,Proxy,src,no-resolve", "DOMAIN-SUFFIX,x,DIRECT,no-resolve",
           "MATCH,Proxy", "MATCH,"])"},
  };
  for (const Case& c : cases) {
    MakeRealProfileState state = baseState(Json{{"rules", Json::parse(c.profileRules)}});
    state.addedRules = rules(c.added);
    EXPECT_EQ(makeRealProfileConfig(state)["rules"], Json::parse(c.expected)) << c.profileRules;
  }
}

TEST(MakeRealProfile, DnsFollowsTheProfileTheOverrideAndTheSystemSwitch) {
  struct Case {
    const char* profileDns;
    bool overrideDns;
    bool appendSystemDns;
    const char* nameservers;
  };
  // A profile's own DNS is kept only when "enable" is the boolean true and the override is off;
  // the text "true" does not count. The system entry is added once, even if the profile already
  // lists it. The sixth row shows a further rule: when the patch steps in for an unusable profile
  // section, the system entry comes along although its switch is off. With the override on, the
  // switch decides.
  const Case cases[] = {
      {R"({"enable": true, "nameserver": ["1.1.1.1"], "listen": ":53"})", false, false,
       R"(["1.1.1.1"])"},
      {R"({"enable": true, "nameserver": ["1.1.1.1"], "listen": ":53"})", false, true,
       R"(["1.1.1.1", "system://"])"},
      {R"({"enable": true, "nameserver": ["system://"]})", false, true, R"(["system://"])"},
      {R"({"enable": true})", false, true, R"(["system://"])"},
      {R"({"enable": true, "nameserver": ["1.1.1.1"]})", true, false, R"(["https://p.test"])"},
      {R"({"enable": "true", "nameserver": ["1.1.1.1"]})", false, false,
       R"(["https://p.test", "system://"])"},
      {"null", true, true, R"(["https://p.test", "system://"])"},
  };
  for (const Case& c : cases) {
    const Json profileDns = Json::parse(c.profileDns);
    MakeRealProfileState state = baseState(Json{{"dns", profileDns}});
    state.realPatchConfig.dns.nameserver = {QStringLiteral("https://p.test")};
    // The policy is one text with a stray space before the comma. It must come out as two trimmed
    // addresses.
    state.realPatchConfig.dns.nameserverPolicy = {
        {QStringLiteral("+.corp"), QStringLiteral("10.0.0.1 ,10.0.0.2")}};
    state.overrideDns = c.overrideDns;
    state.appendSystemDns = c.appendSystemDns;
    const Json dns = makeRealProfileConfig(state)["dns"];
    EXPECT_EQ(dns["nameserver"], Json::parse(c.nameservers)) << c.profileDns << c.overrideDns;
    // States the choice again on its own, apart from the builder. The object check comes first
    // because one case has null here, which has no "enable" to look up.
    const bool keptProfile =
        profileDns.is_object() && profileDns["enable"] == true && !c.overrideDns;
    if (keptProfile) {
      // "listen" stands in two of the profiles only, so this checks that a kept section neither
      // loses nor gains it.
      EXPECT_EQ(dns.contains("listen"), profileDns.contains("listen"));
      EXPECT_FALSE(dns.contains("nameserver-policy"));
    } else {
      EXPECT_EQ(dns["nameserver-policy"], Json::parse(R"({"+.corp": ["10.0.0.1", "10.0.0.2"]})"));
      // The test sets no fallback filter, so this value shows that the patch's defaults are
      // written too.
      EXPECT_EQ(dns["fallback-filter"]["geoip-code"], "CN");
    }
  }
}

TEST(MakeRealProfile, FailsWithAClearTextOnSectionsOfTheWrongKindAndUnreadableRules) {
  // "hosts" must be a map, and below the whole configuration must be one as well.
  EXPECT_THROW(makeRealProfileConfig(baseState(Json::parse(R"({"hosts": ["a"]})"))),
               CoreConfigError);
  EXPECT_THROW(makeRealProfileConfig(baseState(Json::parse(R"([1])"))), CoreConfigError);
  MakeRealProfileState state = baseState(Json::object());
  // The rule has a type but no target. The message has to quote it, so that the user can find it
  // among the added ones.
  state.addedRules = rules({QStringLiteral("MATCH")});
  EXPECT_EQ(failureText<CoreConfigError>([&] { makeRealProfileConfig(state); }),
            QStringLiteral("Cannot read the rule \"MATCH\": it needs a type and a target"));
}

TEST(MakeRealProfile, RunsOnAWorkerAndReportsItsFailure) {
  QFuture<Json> built = makeRealProfile(baseState(Json{{"mode", "direct"}}));
  built.waitForFinished();
  // The profile asks for "direct", but the mode comes from the patch, whose default is "rule".
  EXPECT_EQ(built.result()["mode"], "rule");
  QFuture<Json> failed = makeRealProfile(baseState(Json::parse(R"({"tun": 1})")));
  // The exception thrown on the worker is kept in the future and comes out at the wait, in the
  // caller's thread and with its type intact.
  EXPECT_THROW(failed.waitForFinished(), CoreConfigError);
}

}  // namespace
