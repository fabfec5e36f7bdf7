/*
 * Drives the proxy providers through a container filled with a small set of groups, a profile and
 * delays, and checks what they report when those inputs change. SetUp gives each test a new
 * container whose current profile has A choosing B. Tests then either read a provider or listen
 * first and collect what is heard after a change, since part of the contract is to stay silent
 * when nothing shown has changed. The plain functions for shown groups, filtering and column
 * counts are called directly as well.
 */
#include <gtest/gtest.h>

#include <functional>

#include "group_fixtures.h"
#include "model/groups_view.h"
#include "model/layout_providers.h"
#include "model/proxy_providers.h"
#include "model/runtime_providers.h"
#include "model/settings_providers.h"
#include "qt_printers.h"

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

QList<QString> names(const GroupsState& state) {
  QList<QString> out;
  for (const Group& g : state.value) out.append(g.name);
  return out;
}

// A: Selector choosing B; B: URLTest with its own URL using X; C: URLTest without a URL using Y.
class ProxyState : public ::testing::Test {
 protected:
  void SetUp() override {
    container.notifier(groupsProvider)
        .setState({group("A", GroupType::Selector,
                         {member("B", "URLTest"), member("C", "URLTest"), member("X")}),
                   group("B", GroupType::URLTest, {member("X")}, s("X"), s("https://b.test")),
                   group("C", GroupType::URLTest, {member("Y")}, s("Y"))});
    // The profile takes effect because its id matches the current id set below. Its selectedMap
    // holds a choice for A alone, so B and C are left to their now.
    Profile profile;
    profile.id = 1;
    profile.currentGroupName = s("A");
    profile.selectedMap = {{s("A"), s("B")}};
    container.notifier(profilesProvider).setState({profile});
    container.notifier(currentProfileIdProvider).setState(1);
    container.notifier(appSettingProvider).updateNotifierState([](AppSettingProps p) {
      p.testUrl = s("https://default.test");
      return p;
    });
    // X and Y have a different delay under each URL, so the number a test gets back tells which
    // URL was used for the lookup.
    container.notifier(delayDataSourceProvider)
        .replaceDelays({{s("https://b.test"), {{s("X"), 40}}},
                        {s("https://given.test"), {{s("Y"), 70}, {s("X"), 900}}},
                        {s("https://default.test"), {{s("Y"), 80}, {s("X"), 950}}}});
  }

  // Edits the single profile SetUp made current; the entry for the group is added or overwritten.
  void choose(const char* groupName, const char* proxyName) {
    container.notifier(profilesProvider).updateNotifierState([&](QList<Profile> profiles) {
      profiles[0].selectedMap[s(groupName)] = s(proxyName);
      return profiles;
    });
  }

  ProviderContainer container;
};

TEST_F(ProxyState, DelayOfAGroupIsTheDelayOfTheProxyItUsesUnderTheNearestTestUrl) {
  EXPECT_EQ(container.read(realSelectedProxyStateProvider(s("A"))),
            (SelectedProxyState{s("X"), true, s("https://b.test")}));
  const struct {
    const char* name;
    std::optional<QString> testUrl;
    std::optional<int> delay;
  } cases[] = {
      {"A", std::nullopt, 40},             // B's own URL wins
      {"A", s("https://given.test"), 40},  // even over a given one
      {"C", s("https://given.test"), 70},  // C has none: the given URL
      {"C", s("  "), 80},                  // blank: the default URL of the settings
      {"Y", std::nullopt, 80},
      {"Nobody", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(container.read(getDelayProvider(DelayLookup{s(c.name), c.testUrl})), c.delay)
        << c.name;
  // Now A leads through C to Y. C has no URL and none is given, so 80 comes from the default URL.
  choose("A", "C");
  EXPECT_EQ(container.read(getDelayProvider(DelayLookup{s("A"), std::nullopt})), 80);
}

TEST_F(ProxyState, DelayMemberIgnoresResultsOfOtherProxies) {
  const auto lookup = getDelayProvider(DelayLookup{s("A"), std::nullopt});
  QList<std::optional<int>> heard;
  Subscription sub =
      container.listen(lookup, [&](const auto&, const auto& next) { heard.append(next); });
  auto& delays = container.notifier(delayDataSourceProvider);
  // Each of these two updates misses by one part: Y is the wrong proxy, and the default URL is the
  // wrong one for X, because A's delay is that of X under B's URL.
  delays.updateDelay(Delay{s("Y"), s("https://b.test"), 10});
  delays.updateDelay(Delay{s("X"), s("https://default.test"), 11});
  EXPECT_TRUE(heard.isEmpty());
  // 0 is a result of its own and must be reported, not treated like an absent delay.
  delays.updateDelay(Delay{s("X"), s("https://b.test"), 0});
  delays.updateDelay(Delay{s("X"), s("https://b.test"), 1});
  EXPECT_EQ(heard, (QList<std::optional<int>>{0, 1}));
}

// getProxyNameProvider gives just the stored choice, so C has none, while
// getSelectedProxyNameProvider also falls back to the group's now. The description follows the
// choices to the end, A to B to X, and an unknown group or a plain proxy shows its type alone.
TEST_F(ProxyState, SelectedNamesAndDescriptions) {
  EXPECT_EQ(container.read(getProxyNameProvider(s("A"))), s("B"));
  EXPECT_EQ(container.read(getProxyNameProvider(s("C"))), std::nullopt);
  EXPECT_EQ(container.read(getSelectedProxyNameProvider(s("A"))), s("B"));  // one level only
  EXPECT_EQ(container.read(getSelectedProxyNameProvider(s("C"))), s("Y"));
  EXPECT_EQ(container.read(getSelectedProxyNameProvider(s("Missing"))), std::nullopt);
  EXPECT_EQ(container.read(getProxyDescProvider(member("A", "Selector"))), s("Selector(X)"));
  EXPECT_EQ(container.read(getProxyDescProvider(member("Gone", "Selector"))), s("Selector"));
  EXPECT_EQ(container.read(getProxyDescProvider(member("X"))), s("Shadowsocks"));

  // Without a current profile the stored choices vanish. A still exists but has no now either, so
  // its name is present and empty, unlike the absent one of an unknown group.
  container.notifier(currentProfileIdProvider).setState(std::nullopt);
  EXPECT_EQ(container.read(selectedMapProvider), (QMap<QString, QString>{}));
  EXPECT_EQ(container.read(getSelectedProxyNameProvider(s("A"))), QString());
  EXPECT_EQ(container.read(getProxyDescProvider(member("A", "Selector"))),
            s("Selector(A)"));  // no choice: the group itself
}

TEST_F(ProxyState, ShownGroupsByModeAndNotForCurrentChoices) {
  const QList<Group> groups = {
      group("GLOBAL", GroupType::Selector, {member("A", "Selector")}),
      group("A", GroupType::Selector, {member("X")}),
      group("Auto", GroupType::URLTest, {member("X")}),
      group("Quiet", GroupType::Selector, {member("X")}, {}, {}, true),
      group("Unflagged", GroupType::Selector, {member("X")}, {}, {}, std::nullopt),
  };
  // Rule mode leaves out GLOBAL, the URLTest group, the hidden one and also the one whose hidden
  // flag is absent.
  EXPECT_EQ(names(shownGroups(Mode::rule, groups)), QList<QString>{s("A")});
  EXPECT_EQ(names(shownGroups(Mode::global, groups)), QList<QString>{s("GLOBAL")});
  EXPECT_TRUE(shownGroups(Mode::direct, groups).value.isEmpty());

  QList<GroupsState> heard;
  Subscription sub = container.listen(currentGroupsStateProvider,
                                      [&](const auto&, const auto& next) { heard.append(next); });
  container.notifier(groupsProvider).updateNotifierState([](QList<Group> gs) {
    gs[0].now = s("X");  // the core's choice alone changes nothing shown
    return gs;
  });
  EXPECT_TRUE(heard.isEmpty());
  // Direct mode shows no groups, so the list goes from holding A to empty, which is one report.
  container.notifier(patchClashConfigProvider).updateNotifierState([](ClashConfig c) {
    c.mode = Mode::direct;
    return c;
  });
  ASSERT_EQ(heard.size(), 1);
  EXPECT_TRUE(heard[0].value.isEmpty());
}

TEST_F(ProxyState, ShownGroupsChangeWithEveryFieldButTheCurrentChoices) {
  const struct {
    const char* what;
    std::function<void(Group&)> change;
    bool reported;
  } cases[] = {
      {"group now", [](Group& g) { g.now = s("C"); }, false},
      {"member now", [](Group& g) { g.all[0].now = s("X"); }, false},
      {"member name", [](Group& g) { g.all[2].name = s("Z"); }, true},
      {"member type", [](Group& g) { g.all[2].type = s("Vmess"); }, true},
      {"member added", [](Group& g) { g.all.append(member("W")); }, true},
      {"test url", [](Group& g) { g.testUrl = s("https://a.test"); }, true},
      {"icon", [](Group& g) { g.icon = s("icon.png"); }, true},
      {"hidden", [](Group& g) { g.hidden = true; }, true},
  };
  const QList<Group> original = container.read(groupsProvider);
  for (const auto& c : cases) {
    int reports = 0;
    Subscription sub =
        container.listen(currentGroupsStateProvider, [&](auto&, auto&) { ++reports; });
    container.notifier(groupsProvider).updateNotifierState([&](QList<Group> groups) {
      c.change(groups[0]);
      return groups;
    });
    EXPECT_EQ(reports, c.reported ? 1 : 0) << c.what;
    // Dropped before the groups are put back, so that the restoring write is not counted and the
    // next case starts from the same groups.
    sub.reset();
    container.notifier(groupsProvider).setState(original);
  }
}

TEST_F(ProxyState, QueryIgnoresCaseAndDropsEmptyGroups) {
  const GroupsState groups{
      {group("G", GroupType::Selector, {member("hk-01"), member("Hong Kong 2")}),
       group("H", GroupType::Selector, {member("US-01")})}};
  // "Hong Kong 2" does not contain "hk" in any case, so G keeps one member and H, left with none,
  // is dropped.
  const GroupsState filtered = filterGroups(groups, s("HK"));
  ASSERT_EQ(filtered.value.size(), 1);
  EXPECT_EQ(filtered.value[0].all, QList<Proxy>{member("hk-01")});
  EXPECT_EQ(filterGroups(groups, QString()), groups);
  EXPECT_EQ(container.read(filterGroupsStateProvider(QString())),
            container.read(currentGroupsStateProvider));
}

TEST_F(ProxyState, ColumnsByWidthAndLayout) {
  const struct {
    double width;
    ProxiesLayout layout;
    int columns;
  } cases[] = {{900, ProxiesLayout::loose, 2},    {900, ProxiesLayout::standard, 2},
               {900, ProxiesLayout::tight, 2},    {500, ProxiesLayout::loose, 1},
               {500, ProxiesLayout::standard, 2}, {500, ProxiesLayout::tight, 3},
               {0, ProxiesLayout::tight, 3},      {601, ProxiesLayout::loose, 2}};
  // The column count depends on width and layout together: 500 gives 1, 2 or 3 from loose to
  // tight, while 900 gives 2 for all three.
  for (const auto& c : cases) EXPECT_EQ(proxiesColumnsFor(c.width, c.layout), c.columns) << c.width;

  // Listening first keeps the state in use while width and style change, so the read afterwards
  // shows that it follows them: width 500 with the tight layout gives 3 columns.
  Subscription sub = container.listen(proxiesTabStateProvider, [](auto&, auto&) {});
  container.notifier(viewSizeProvider).setState(Size{500, 400});
  container.notifier(proxiesStyleSettingProvider).updateNotifierState([](ProxiesStyleProps p) {
    p.layout = ProxiesLayout::tight;
    p.cardType = ProxyCardType::min;
    return p;
  });
  const ProxiesTabState tab = container.read(proxiesTabStateProvider);
  EXPECT_EQ(tab.columns, 3);
  EXPECT_EQ(tab.proxyCardType, ProxyCardType::min);
  EXPECT_EQ(tab.currentGroupName, s("A"));
  EXPECT_EQ(names(GroupsState{tab.groups}), QList<QString>{s("A")});
  EXPECT_EQ(container.read(proxiesTabControllerStateProvider),
            (VM2<QList<QString>, std::optional<QString>>{{s("A")}, s("A")}));
}

}  // namespace
