/*
 * Checks what the providers start with, what they derive and which changes they report. The usual
 * course is to create a container, attach a Heard to a provider, push changes through the
 * notifiers and compare the recorded values. A container belongs to one test, so nothing carries
 * over. What counts as a change differs: settings and profiles compare by value, while logs and
 * groups report a new list even when its contents are equal.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/app_state.h"
#include "model/core_input_providers.h"
#include "model/page_providers.h"
#include "model/proxy_providers.h"
#include "model/runtime_providers.h"
#include "model/settings_providers.h"
#include "qt_printers.h"
#include "test_support.h"

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

// Counts the changes a provider reports.
template <typename P>
struct Heard {
  // The callback captures this, so a Heard must stay where it was built. The value current at that
  // moment is not recorded; the list starts with the next change.
  Heard(ProviderContainer& container, const P& provider)
      : subscription(container.listen(
            provider, [this](const auto&, const auto& next) { values.append(next); })) {}
  // Declared before the subscription so that the list exists before the callback can run and is
  // destroyed only after the subscription has ended.
  QList<typename P::Value> values;
  Subscription subscription;
};

TEST(ProviderCatalogue, EqualSettingsCopyReportsNothingAndSavesNothing) {
  ProviderContainer container;
  Heard config(container, configProvider);
  // The function hands back its argument unchanged. Neither this equal copy nor the default
  // settings below may reach configProvider, which is derived from the settings.
  container.notifier(networkSettingProvider).updateNotifierState([](NetworkProps p) { return p; });
  container.notifier(appSettingProvider).setState(AppSettingProps{});
  EXPECT_TRUE(config.values.isEmpty());
  // One nameserver more makes the settings differ, and exactly one new config is reported.
  container.notifier(patchClashConfigProvider).updateNotifierState([](ClashConfig c) {
    c.dns.nameserver.append(s("1.1.1.1"));
    return c;
  });
  ASSERT_EQ(config.values.size(), 1);
  EXPECT_TRUE(config.values[0].patchClashConfig.dns.nameserver.contains(s("1.1.1.1")));
}

TEST(ProviderCatalogue, StartValuesComeFromTheStoredConfigAndTheAppState) {
  ProviderContainer container;
  Config config;
  config.currentProfileId = 7;
  config.overrideDns = true;
  setConfigStartValues(container, config);
  AppState state;
  state.brightness = Brightness::light;
  state.version = 14;
  setAppStateStartValues(container, state);
  EXPECT_EQ(container.read(configProvider), config);
  // The test never sets coreStatus, so connecting is the default of AppState itself. A container
  // without start values answers disconnected instead.
  EXPECT_EQ(container.read(coreStatusProvider), CoreStatus::connecting);
  EXPECT_EQ(container.read(systemBrightnessProvider), Brightness::light);
  EXPECT_EQ(container.read(versionProvider), 14);
  EXPECT_EQ(container.read(logsProvider).maxLength(), 1000);
  EXPECT_EQ(container.read(trafficsProvider).maxLength(), 30);

  ProviderContainer bare;  // without start values the notifiers build their own
  EXPECT_EQ(bare.read(coreStatusProvider), CoreStatus::disconnected);
  EXPECT_EQ(bare.read(systemBrightnessProvider), Brightness::dark);
  EXPECT_EQ(bare.read(requestsProvider).maxLength(), 1000);
}

TEST(ProviderCatalogue, AppStateTextFormShowsItsEmptyCollections) {
  const QString text = textForm(AppState{});
  for (const char* part : {"packages: []", "delayMap: {}", "groups: []", "providers: []",
                           "coreStatus: CoreStatus.connecting", "viewSize: Size(width: 0.0"})
    EXPECT_TRUE(text.contains(s(part))) << part;
  EXPECT_TRUE(text.startsWith(
      s("AppState(isInit: false, backBlock: false, pageLabel: PageLabel.dashboard")));
  AppState a;
  AppState b = a;
  b.requests = CappedList<TrackerInfo>(1000);  // another list object with the same entries
  EXPECT_NE(a, b);
}

TEST(ProviderCatalogue, EveryLogLineIsReportedAndMasked) {
  ProviderContainer container;
  Heard logs(container, logsProvider);
  const Log line{LogLevel::info, s("[DNS] resolve example.org"), s("2024-01-01 00:00:00")};
  container.notifier(logsProvider).addLog(line);
  // The same line once more still counts as news, because adding makes a new list: two reports,
  // the second with two entries.
  container.notifier(logsProvider).addLog(line);
  ASSERT_EQ(logs.values.size(), 2);
  EXPECT_EQ(logs.values[1].size(), 2);
  // The host name is already masked in the stored entry, not just when it is shown.
  EXPECT_FALSE(logs.values[1].items()[0].payload.contains(s("example.org")));
  // Handing the very same list again is no change.
  container.notifier(logsProvider).setState(container.read(logsProvider));
  EXPECT_EQ(logs.values.size(), 2);
}

TEST(ProviderCatalogue, CollectionsReportNewListsEvenWithEqualContents) {
  ProviderContainer container;
  Heard groups(container, groupsProvider);
  Group g;
  g.name = s("G");
  container.notifier(groupsProvider).setState({g});
  // Equal contents in a new list are reported. The third call hands back the current list itself
  // and stays silent, which leaves two reports.
  container.notifier(groupsProvider).setState({g});
  container.notifier(groupsProvider).setState(container.read(groupsProvider));
  EXPECT_EQ(groups.values.size(), 2);
}

TEST(ProviderCatalogue, ProfilesCompareByValueInOrder) {
  ProviderContainer container;
  Profile a;
  a.id = 1;
  Profile b;
  b.id = 2;
  container.notifier(profilesProvider).setState({a, b});
  // Attached after the first setState, so that the list records only what the next two calls
  // cause.
  Heard profiles(container, profilesProvider);
  container.notifier(profilesProvider).setState({a, b});
  EXPECT_TRUE(profiles.values.isEmpty());
  // The same two profiles in another order are a different value.
  container.notifier(profilesProvider).setState({b, a});
  EXPECT_EQ(profiles.values.size(), 1);
}

TEST(ProviderCatalogue, SideWidthTreatsNaNAsAlwaysNew) {
  ProviderContainer container;
  Heard width(container, sideWidthProvider);
  // Minus zero equals the starting width and is not reported. NaN is unequal even to itself, so
  // both NaN calls are: two reports in all.
  container.notifier(sideWidthProvider).setState(-0.0);
  container.notifier(sideWidthProvider).setState(std::nan(""));
  container.notifier(sideWidthProvider).setState(std::nan(""));
  EXPECT_EQ(width.values.size(), 2);
}

TEST(ProviderCatalogue, ReleasedProviderStartsAgainFromItsBuiltState) {
  ProviderContainer container;
  {
    // This subscription ends with the block. Nothing listens to the provider after that, and the
    // stored true is dropped with it.
    Heard tun(container, realTunEnableProvider);
    container.notifier(realTunEnableProvider).setState(true);
    EXPECT_EQ(tun.values, QList<bool>{true});
  }
  // Asked before the read below, since reading builds the provider anew.
  EXPECT_FALSE(container.isAlive(realTunEnableProvider));
  EXPECT_FALSE(container.read(realTunEnableProvider));
}

TEST(ProviderCatalogue, FamilyMembersOfEqualKeysAreOneMember) {
  ProviderContainer container;
  const qint64 id = 42;
  // The key is put together at run time and looked up below through a separate string, so members
  // must be matched by the text of the key and not by object.
  container.notifier(isUpdatingProvider(s("profile_") + QString::number(id))).setState(true);
  EXPECT_TRUE(container.read(isUpdatingProvider(s("profile_42"))));
  EXPECT_EQ(isUpdatingProvider(s("profile_42")).name(), s("isUpdatingProvider(profile_42)"));
  EXPECT_EQ(queryProvider(QueryTag::proxies).name(), s("queryProvider(QueryTag.proxies)"));
  EXPECT_EQ(container.read(queryProvider(QueryTag::proxies)), QString());
  // The two literals join into one: for this key type the text form follows the provider name
  // directly, without a further pair of brackets.
  EXPECT_EQ(getDelayProvider(DelayLookup{s("A"), std::nullopt}).name(),
            s("getDelayProvider"
              "DelayLookup(proxyName: A, testUrl: null)"));
}

TEST(ProviderCatalogue, SelectedItemsReportNewSets) {
  ProviderContainer container;
  auto member = selectedItemsProvider(s("rules"));
  Heard items(container, member);
  container.notifier(member).updateSelectedItems([](QSet<QString> set) {
    set.insert(s("1"));
    return set;
  });
  EXPECT_EQ(container.notifier(member).key(), s("rules"));
  // Handing back the current set is no change, so the one insertion remains the only entry.
  container.notifier(member).setState(container.read(member));
  EXPECT_EQ(items.values, (QList<QSet<QString>>{{s("1")}}));
}

TEST(ProviderCatalogue, SortNumberCountsUp) {
  ProviderContainer container;
  // Returns the number from before the increase: 0, then 1, while the stored number ends at 2.
  EXPECT_EQ(container.notifier(sortNumProvider).incrementSortNum(), 0);
  EXPECT_EQ(container.notifier(sortNumProvider).incrementSortNum(), 1);
  EXPECT_EQ(container.read(sortNumProvider), 2);
}

TEST(DelayDataSource, StoresTheMeasuredValue) {
  ProviderContainer container;
  Heard delays(container, delayDataSourceProvider);
  auto& notifier = container.notifier(delayDataSourceProvider);
  const struct {
    std::optional<int> value;
    // Marks the steps that must be reported. The repeated 1 is the one silent step, and clearing
    // -1 to an empty value is a change, so five of the six are reported.
    bool reported;
  } steps[] = {{0, true}, {1, true}, {1, false}, {250, true}, {-1, true}, {std::nullopt, true}};
  qsizetype expected = 0;
  for (const auto& step : steps) {
    notifier.updateDelay(Delay{s("HK"), s("https://t.test"), step.value});
    if (step.reported) ++expected;
    EXPECT_EQ(delays.values.size(), expected);
    EXPECT_EQ(container.read(delayDataSourceProvider)[s("https://t.test")][s("HK")], step.value);
  }
}

// Results are stored in place in a kept spare map: a map once published, or read, never changes.
TEST(DelayDataSource, PublishedMapsStayAsTheyWereWhileLaterResultsArrive) {
  ProviderContainer container;
  auto& notifier = container.notifier(delayDataSourceProvider);
  QList<DelayMap> seen;
  const auto subscription = container.listen(
      delayDataSourceProvider, [&](const DelayMap&, const DelayMap& next) { seen.append(next); });
  const QString urls[] = {s("https://a.test"), s("https://b.test")};
  // The comparison serves as the index: i = 0, 3, 6 and 9 go to the second URL, the others to the
  // first. Each i is a new value for its place, so all twelve updates are reported.
  for (int i = 0; i < 12; ++i)
    notifier.updateDelay(Delay{s("P%1").arg(i % 4), urls[i % 3 == 0], i});
  // Replaces the entire map, so the second URL and the other proxies vanish; the update after it
  // adds P1 beside P0. These two reports bring the total to 14.
  notifier.replaceDelays({{urls[0], {{s("P0"), 7}}}});
  notifier.updateDelay(Delay{s("P1"), urls[0], 8});
  EXPECT_EQ(container.read(delayDataSourceProvider),
            (DelayMap{{urls[0], {{s("P0"), 7}, {s("P1"), 8}}}}));
  ASSERT_EQ(seen.size(), 14);
  for (int i = 0; i < 12; ++i) {
    DelayMap expected;
    // Replays the first i + 1 results to get the map as it was then. For i = 4 the first URL holds
    // P1 = 1, P2 = 2 and P0 = 4, the second P0 = 0 and P3 = 3. A map altered after its report
    // would differ here.
    for (int j = 0; j <= i; ++j) expected[urls[j % 3 == 0]][s("P%1").arg(j % 4)] = j;
    EXPECT_EQ(seen[i], expected) << i;
  }
}

// Every card watches its own result: a new result recomputes that card only.
TEST(DelayDataSource, ANewResultReachesOnlyTheCardsOfThatProxyAndUrl) {
  ProviderContainer container;
  // Lookups without a URL of their own fall back to this one, so it is set before the listeners
  // are attached.
  container.notifier(appSettingProvider).updateNotifierState([](AppSettingProps p) {
    p.testUrl = s("https://default.test");
    return p;
  });
  Heard a(container, getDelayProvider(DelayLookup{s("A"), std::nullopt}));
  Heard b(container, getDelayProvider(DelayLookup{s("B"), std::nullopt}));
  Heard aElsewhere(container, getDelayProvider(DelayLookup{s("A"), s("https://other.test")}));
  auto& delays = container.notifier(delayDataSourceProvider);
  delays.updateDelay(Delay{s("A"), s("https://default.test"), 30});
  delays.updateDelay(Delay{s("A"), s("https://default.test"), 31});
  // Another proxy under the same URL: the whole delay map changes, yet neither A nor B may hear of
  // it.
  delays.updateDelay(Delay{s("C"), s("https://default.test"), 5});
  EXPECT_EQ(a.values, (QList<std::optional<int>>{30, 31}));
  EXPECT_TRUE(b.values.isEmpty());
  EXPECT_TRUE(aElsewhere.values.isEmpty());
  // The new map has no entry for the default URL. A loses its value there and gains 9 under the
  // other URL; B had none before and has none now, so it stays silent.
  delays.replaceDelays({{s("https://other.test"), {{s("A"), 9}}}});
  EXPECT_EQ(a.values.last(), std::nullopt);
  EXPECT_EQ(aElsewhere.values, (QList<std::optional<int>>{9}));
  EXPECT_TRUE(b.values.isEmpty());
}

TEST(LoadingFlag, StaysRaisedForAtLeastASecond) {
  ProviderContainer container;
  auto& loading = container.notifier(loadingProvider(LoadingTag::proxies));
  QElapsedTimer shown;
  loading.startLoading();
  shown.start();
  loading.stopLoading();
  // The stop came right after the start, so the flag must still be up.
  EXPECT_TRUE(container.read(loadingProvider(LoadingTag::proxies)));
  ASSERT_TRUE(waitUntil([&] { return !container.read(loadingProvider(LoadingTag::proxies)); }));
  // The timer starts after the flag was raised and may show slightly less than the full second;
  // 990 leaves room for that.
  EXPECT_GE(shown.elapsed(), 990);

  // A raise after the stop keeps the flag up.
  loading.startLoading();
  loading.stopLoading();
  loading.startLoading();
  // Waits past the one-second minimum, by which time the earlier stop would have lowered the flag
  // if it still counted.
  spinFor(1200ms);
  EXPECT_TRUE(container.read(loadingProvider(LoadingTag::proxies)));
}

TEST(SmallDerivedProviders, AutoSystemDnsNeedsTheProxyRunningWithTunReallyOn) {
  ProviderContainer container;
  Heard state(container, autoSetSystemDnsStateProvider);
  EXPECT_EQ(container.read(autoSetSystemDnsStateProvider), (VM2<bool, bool>{false, true}));
  container.notifier(realTunEnableProvider).setState(true);
  // Tun alone changed nothing; with a run time as well, the first value turns true. The second
  // value is true from the start.
  container.notifier(runTimeProvider).setState(1000);
  container.notifier(runTimeProvider).setState(2000);  // still running: no change
  EXPECT_EQ(state.values, (QList<VM2<bool, bool>>{{true, true}}));
}

TEST(SmallDerivedProviders, GroupsRefreshFollowsPageSortNumberAndSortType) {
  ProviderContainer container;
  Heard need(container, needUpdateGroupsProvider);
  container.notifier(currentPageLabelProvider).setState(PageLabel::logs);  // still not proxies
  container.notifier(currentPageLabelProvider).setState(PageLabel::proxies);
  container.notifier(sortNumProvider).incrementSortNum();
  container.notifier(proxiesStyleSettingProvider).updateNotifierState([](ProxiesStyleProps p) {
    p.sortType = ProxiesSortType::delay;
    return p;
  });
  // The icon style is not part of the derived value, so this change must not show up.
  container.notifier(proxiesStyleSettingProvider).updateNotifierState([](ProxiesStyleProps p) {
    p.iconStyle = ProxiesIconStyle::icon;
    return p;
  });
  using V = VM3<bool, int, ProxiesSortType>;
  // Five changes give three reports, one each for the page, the sort number and the sort type. A
  // report carries all three values, so the earlier ones repeat in the later entries.
  EXPECT_EQ(need.values, (QList<V>{{true, 0, ProxiesSortType::none},
                                   {true, 1, ProxiesSortType::none},
                                   {true, 1, ProxiesSortType::delay}}));
}

}  // namespace
