/*
 * Tests how the setup state for a profile is put together from the profile, its script, its added
 * rules, the DNS settings and the override switch, and when it is reported again. A fake data
 * source stands in for the storage: a preset list is delivered as soon as it is asked for, while a
 * list without a preset stays loading until the test pushes data or an error through its sink.
 * Tests therefore listen first, then change an input or push a list, and compare the state or what
 * was heard.
 */
#include <gtest/gtest.h>

#include "fake_data_source.h"
#include "model/proxy_providers.h"
#include "model/settings_providers.h"
#include "model/setup_providers.h"
#include "qt_printers.h"

// gtest finds PrintTo by argument-dependent lookup, so these overloads stand outside the unnamed
// namespace; a failure then prints the fields instead of raw bytes.
inline void PrintTo(const SetupState& state, std::ostream* out) {
  *out << textForm(state).toStdString();
}
template <typename T>
void PrintTo(const AsyncValue<T>& state, std::ostream* out) {
  *out << int(state.status) << ' ' << textForm(state.value).toStdString() << ' '
       << state.error.toStdString();
}

namespace {

// The fixed time makes two calls with the same id and label give the same record, so expected and
// actual scripts can be compared.
Script script(qint64 id, const char* label) {
  return Script{id, QString::fromUtf8(label), QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC)};
}

Rule rule(qint64 id) { return Rule{id, QStringLiteral("DOMAIN,r%1.test,DIRECT").arg(id), {}}; }

// The same moment as the milliseconds 1735787045006 in the expected states.
const QDateTime updated = QDateTime::fromMSecsSinceEpoch(1735787045006, Qt::UTC);

class SetupStates : public ::testing::Test {
 protected:
  void SetUp() override {
    container.setStartValue(appDataSourceProvider, &source);
    source.scripts.preset = QList<Script>{script(7, "Rewrite"), script(8, "Other")};
    source.addedRules[1].preset = QList<Rule>{rule(11), rule(12)};
    source.addedRules[2].preset = QList<Rule>{};
    source.addedRules[99].preset = QList<Rule>{rule(13)};
    Profile withScript;
    withScript.id = 1;
    withScript.lastUpdateDate = updated;
    withScript.overwriteType = OverwriteType::script;
    withScript.scriptId = 7;
    Profile plain;
    plain.id = 2;
    plain.scriptId = 8;  // taken whatever the overwrite type
    container.notifier(profilesProvider).setState({withScript, plain});
  }

  // Declared before the container, which is given a pointer to it, so that it is destroyed after
  // the container.
  FakeDataSource source;
  ProviderContainer container;
};

TEST_F(SetupStates, StepsByProfileScriptOverrideAndAddedRules) {
  Dns dns;
  dns.ipv6 = false;
  // The settings stay in use for the whole run; here the test holds them.
  Subscription patch = container.listen(patchClashConfigProvider, [](auto&, auto&) {});
  container.notifier(patchClashConfigProvider).updateNotifierState([&](ClashConfig c) {
    c.dns = dns;
    return c;
  });
  const struct {
    std::optional<qint64> profileId;
    bool overrideDns;
    SetupState expected;
  } cases[] = {
      {std::nullopt,
       false,
       {std::nullopt, std::nullopt, OverwriteType::standard, {}, std::nullopt, false, dns}},
      {1,
       false,
       {1,
        1735787045006,
        OverwriteType::script,
        {rule(11), rule(12)},
        script(7, "Rewrite"),
        false,
        dns}},
      {1,
       true,
       {1,
        1735787045006,
        OverwriteType::script,
        {rule(11), rule(12)},
        script(7, "Rewrite"),
        true,
        dns}},
      {2, true, {2, std::nullopt, OverwriteType::standard, {}, script(8, "Other"), true, dns}},
      // An id no profile has still takes that id's added rules.
      {99,
       false,
       {99, std::nullopt, OverwriteType::standard, {rule(13)}, std::nullopt, false, dns}},
  };
  for (const auto& c : cases) {
    container.notifier(overrideDnsProvider).setState(c.overrideDns);
    // Listening keeps this profile's provider in use for the read; the subscription ends with the
    // loop pass.
    Subscription sub = container.listen(setupStateProvider(c.profileId), [](auto&, auto&) {});
    EXPECT_EQ(container.read(setupStateProvider(c.profileId)),
              AsyncValue<SetupState>::data(c.expected))
        << textForm(c.profileId).toStdString();
  }
}

TEST_F(SetupStates, RecomputedOnlyWhenAnInputOfTheStateChanges) {
  QList<SetupState> heard;
  // Dereferencing value relies on the reported states having one, which holds because the inputs
  // are already loaded.
  Subscription sub = container.listen(
      setupStateProvider(1), [&](const auto&, const auto& next) { heard.append(*next.value); });
  const auto changeProfile = [&](auto change) {
    container.notifier(profilesProvider).updateNotifierState([&](QList<Profile> profiles) {
      change(profiles[0]);
      return profiles;
    });
  };
  changeProfile([](Profile& p) { p.selectedMap[QStringLiteral("G")] = QStringLiteral("X"); });
  container.notifier(patchClashConfigProvider).updateNotifierState([](ClashConfig c) {
    c.mixedPort = 7891;  // not part of the DNS
    return c;
  });
  EXPECT_TRUE(heard.isEmpty());

  // Five changes to five inputs must give five states, in this order: update time, override
  // switch, added rules, script record, script id.
  changeProfile([](Profile& p) { p.lastUpdateDate = updated.addMSecs(1); });
  container.notifier(overrideDnsProvider).setState(true);
  source.addedRules[1].sink->data({rule(12)});
  container.notifier(scriptsProvider).putScript(script(7, "Renamed"));
  changeProfile([](Profile& p) { p.scriptId = std::nullopt; });
  ASSERT_EQ(heard.size(), 5);
  EXPECT_EQ(heard[0].profileLastUpdateDate, 1735787045007);
  EXPECT_TRUE(heard[1].overrideDns);
  EXPECT_EQ(heard[2].addedRules, QList<Rule>{rule(12)});
  EXPECT_EQ(heard[3].script, script(7, "Renamed"));
  EXPECT_EQ(heard[4].script, std::nullopt);
}

TEST_F(SetupStates, CurrentStateFollowsTheCurrentProfileAndKeepsItsLastValue) {
  source.addedRules.remove(2);  // profile 2's rules arrive when the test pushes them
  QList<std::optional<qint64>> heard;
  Subscription sub =
      container.listen(currentSetupStateProvider, [&](const auto&, const auto& next) {
        // -1 marks an absent state, so that it is not mixed up with a state whose profile id is
        // absent.
        heard.append(next ? next->profileId : std::optional<qint64>(-1));
      });
  container.notifier(currentProfileIdProvider).setState(1);
  container.notifier(currentProfileIdProvider).setState(2);  // waits for its added rules
  EXPECT_EQ(container.read(currentSetupStateProvider), std::nullopt);
  // The empty list completes profile 2's state. The error after it changes the status but not the
  // value, so nothing more is heard.
  source.addedRules[2].sink->data({});
  source.addedRules[2].sink->error(QStringLiteral("disk I/O error"));
  EXPECT_EQ(container.read(setupStateProvider(2)).status, AsyncValue<SetupState>::Status::error);
  EXPECT_EQ(container.read(currentSetupStateProvider)->profileId, 2);  // the last value stays
  EXPECT_EQ(heard, (QList<std::optional<qint64>>{1, -1, 2}));          // -1: absent while 2 loaded

  container.notifier(currentProfileIdProvider).setState(3);
  source.addedRules[3].sink->error(QStringLiteral("disk I/O error"));
  EXPECT_EQ(container.read(currentSetupStateProvider), std::nullopt);  // failed without a value
}

TEST_F(SetupStates, ScriptLookupWaitsForTheScriptsList) {
  source.scripts.preset.reset();
  Subscription sub = container.listen(scriptProvider(7), [](auto&, auto&) {});
  EXPECT_TRUE(container.read(scriptProvider(7)).isLoading());
  // A lookup without an id answers at once, since it does not depend on the list.
  EXPECT_EQ(container.read(scriptProvider(std::nullopt)),
            AsyncValue<std::optional<Script>>::data(std::nullopt));
  source.scripts.sink->data({script(7, "Rewrite")});
  EXPECT_EQ(container.read(scriptProvider(7)).value, std::optional(script(7, "Rewrite")));
  // Once the list is there, an id it lacks is an answer of no script, not an error.
  EXPECT_EQ(container.read(scriptProvider(5)),
            AsyncValue<std::optional<Script>>::data(std::nullopt));
}

TEST_F(SetupStates, ScriptsNotifierWritesThroughTheSource) {
  auto& scripts = container.notifier(scriptsProvider);
  Subscription sub = container.listen(scriptsProvider, [](auto&, auto&) {});
  scripts.putScript(script(9, "New"));
  scripts.putScript(script(7, "Renamed"));
  scripts.removeStoredScript(8);
  // The list replaces script 7 in place and adds 9 at the end, while the source records the writes
  // in call order, 9 then 7.
  EXPECT_EQ(scripts.scriptsOrEmpty(), (QList<Script>{script(7, "Renamed"), script(9, "New")}));
  EXPECT_EQ(source.storedScripts, (QList<Script>{script(9, "New"), script(7, "Renamed")}));
  EXPECT_EQ(source.deletedScripts, QList<qint64>{8});
}

TEST_F(SetupStates, ProfilesListTakesEveryListTheTableDelivers) {
  // A container of its own, because the fixture's profiles were set by hand rather than taken from
  // the table.
  ProviderContainer fresh;
  fresh.setStartValue(appDataSourceProvider, &source);
  EXPECT_TRUE(fresh.read(profilesProvider).isEmpty());  // empty while the table has not answered
  int reports = 0;
  Subscription sub = fresh.listen(profilesProvider, [&](auto&, auto&) { ++reports; });
  Profile stored;
  stored.id = 4;
  source.profiles.sink->data({stored});
  source.profiles.sink->data({stored});
  source.profiles.sink->error(QStringLiteral("gone"));
  EXPECT_EQ(fresh.read(profilesProvider), QList<Profile>{stored});
  // The second, equal list is not reported, and the error leaves the list as it was.
  EXPECT_EQ(reports, 1);
}

}  // namespace
