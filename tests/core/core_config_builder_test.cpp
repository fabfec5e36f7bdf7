/*
 * Builds the configuration for the core from a profile, the user's settings and a script, and
 * checks which of them has a say in which mode. A coroutine stands in for the core as the source
 * of profiles, while preferences, secrets and scripts are real objects over temporary or in-memory
 * storage. Each test fills CoreConfigInputs, writes a script where it needs one, and compares
 * parts of the finished map. Errors from any stage are expected to end the build as a
 * CoreConfigError.
 */
#include "core/core_config_builder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/core_config_error.h"
#include "core/core_config_paths.h"
#include "platform/memory_secret_store.h"
#include "test_support.h"

namespace {

// The last rule and the single group matter below: Proxy is where unmatched traffic goes, and A is
// the proxy that gets chained.
const char* kProfile = R"({
  "proxies": [{"name": "A", "type": "ss"}],
  "proxy-groups": [{"name": "Proxy", "type": "select", "proxies": ["A"]}],
  "rules": ["MATCH,Proxy"]})";

QCoro::Task<Json> profileConfig(qint64 id) {
  // 5 is the one id with a profile. Since this is a coroutine, the error reaches the caller when
  // the task is awaited.
  if (id != 5) throw CoreConfigError(QStringLiteral("no such profile"));
  co_return Json::parse(kProfile);
}

void writeScript(qint64 id, const QByteArray& text) {
  QDir().mkpath(QFileInfo(scriptPathForId(id)).absolutePath());
  QFile file(scriptPathForId(id));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
}

struct BuilderTest : testing::Test {
  // Declared before the preferences, whose path is taken from it: members are set up in order of
  // declaration and destroyed in reverse.
  QTemporaryDir dir;
  PreferencesStore preferences{dir.filePath(QStringLiteral("preferences.json"))};
  MemorySecretStore secrets;
  OverrideScriptRunner scripts;
  int sourceCalls = 0;

  CoreConfigSources sources() {
    return CoreConfigSources{[this](qint64 id) {
                               // Counts the requests for a profile, so a test can prove that none
                               // was made.
                               ++sourceCalls;
                               return profileConfig(id);
                             },
                             scripts, preferences, secrets};
  }
  Json build(const CoreConfigInputs& inputs, const ClashConfig& patch = {}) {
    return await(buildCoreConfigMap(patch, inputs, sources()));
  }
  QString buildFailure(const CoreConfigInputs& inputs) {
    return failureText<CoreConfigError>(
        [&] { await(buildCoreConfigMap(ClashConfig(), inputs, sources())); });
  }
};

CoreConfigInputs inputsFor(std::optional<qint64> profileId) {
  CoreConfigInputs inputs;
  inputs.profileId = profileId;
  inputs.userAgent = QStringLiteral("agent/1");
  return inputs;
}

TEST_F(BuilderTest, NoProfileGivesAnEmptyMapWithoutAskingTheCore) {
  EXPECT_EQ(build(inputsFor(std::nullopt)), Json::object());
  EXPECT_EQ(sourceCalls, 0);
}

// Each input leaves its own trace: the added rule goes before the profile's rules, the stored
// landing proxy turns the group member A into a chained name, and the tun settings come out with
// automatic routing on and no route addresses, although the patch names one.
TEST_F(BuilderTest, StandardProfilesGetTheirAddedRulesTheChainProxyAndTheRealTun) {
  ASSERT_TRUE(await(preferences.setPreferenceString(
      QStringLiteral("landing_proxy"),
      QStringLiteral(R"({"activeId": "1", "items": [{"id": "1", "ip": "192.0.2.9"}]})"))));
  CoreConfigInputs inputs = inputsFor(5);
  // The target MATCH is no proxy. It is replaced by the target of the profile's own final rule, so
  // MATCH becomes Proxy.
  inputs.addedRules = {Rule{1, QStringLiteral("DOMAIN,a.com,MATCH"), std::nullopt}};
  // The script exists and has an id, but the overwrite type is not script, so it must not run. Its
  // result holds no rules and would fail the checks below.
  inputs.scriptId = 3;
  writeScript(3, "function main(c) { return {replaced: true}; }");
  ClashConfig patch;
  patch.tun.routeAddress = {QStringLiteral("10.0.0.0/8")};
  const Json config = build(inputs, patch);
  EXPECT_EQ(config["rules"], Json::parse(R"(["DOMAIN,a.com,Proxy", "MATCH,Proxy"])"));
  EXPECT_EQ(config["proxy-groups"][0]["proxies"], Json::parse(R"(["A → 落地代理"])"));
  EXPECT_EQ(config["tun"]["auto-route"], true);
  EXPECT_EQ(config["tun"]["route-address"], Json::array());
  EXPECT_EQ(config["global-ua"], "agent/1");
  EXPECT_FALSE(config.contains("proxy-providers")) << "no script ran";
}

TEST_F(BuilderTest, ScriptProfilesRunTheirScriptAndIgnoreTheAddedRules) {
  CoreConfigInputs inputs = inputsFor(5);
  inputs.overwriteType = OverwriteType::script;
  // Must not show up in the result: in this mode the rules come from the profile and the script
  // alone.
  inputs.addedRules = {Rule{1, QStringLiteral("DOMAIN,a.com,DIRECT"), std::nullopt}};
  inputs.scriptId = 8;
  writeScript(8, "function main(c) { c.rules.unshift('DOMAIN,s.com,DIRECT'); return c; }");
  EXPECT_EQ(build(inputs)["rules"], Json::parse(R"(["DOMAIN,s.com,DIRECT", "MATCH,Proxy"])"));

  inputs.scriptId = 9;  // no file: the profile as it is
  EXPECT_EQ(build(inputs)["rules"], Json::parse(R"(["MATCH,Proxy"])"));
}

// The messages arrive unchanged: that of the profile source as it was thrown, and that of the
// script as JavaScript words it, "Error: no".
TEST_F(BuilderTest, FailuresOfTheSourceAndTheScriptEndTheBuild) {
  EXPECT_EQ(buildFailure(inputsFor(6)), QStringLiteral("no such profile"));
  CoreConfigInputs inputs = inputsFor(5);
  inputs.overwriteType = OverwriteType::script;
  inputs.scriptId = 10;
  writeScript(10, "function main(c) { throw new Error('no'); }");
  EXPECT_EQ(buildFailure(inputs), QStringLiteral("Error: no"));
}

}  // namespace
