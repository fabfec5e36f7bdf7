#include <benchmark/benchmark.h>

#include "model/proxy_providers.h"
#include "model/proxy_selection.h"
#include "model/runtime_providers.h"
#include "qt_benchmarks.h"

namespace {

constexpr int burst = 1000;
constexpr int listenerCount = 10;

std::vector<Subscription> attachListeners(ProviderContainer& container, const auto& provider) {
  std::vector<Subscription> subscriptions;
  for (int i = 0; i < listenerCount; ++i)
    subscriptions.push_back(container.listen(
        provider, [](const auto&, const auto& next) { benchmark::DoNotOptimize(&next); }));
  return subscriptions;
}

constexpr int cap = 1000;
constexpr int batch = 100;

// 1,000 core log lines added one by one to a full list (masked, the kept entries copied, 10
// listeners told each time).
void BM_LogBurst(benchmark::State& state) {
  const QString payload = QStringLiteral(
      "[TCP] 192.168.1.20:51234 --> www.example.com:443 match DomainSuffix using HK-01");
  const Log line{LogLevel::info, payload, QStringLiteral("2024-01-01 00:00:00")};
  for (auto _ : state) {
    state.PauseTiming();
    ProviderContainer container;
    container.setStartValue(logsProvider, CappedList<Log>(cap, QList<Log>(cap, line)));
    const auto subscriptions = attachListeners(container, logsProvider);
    auto& logs = container.notifier(logsProvider);
    state.ResumeTiming();
    for (int i = 0; i < burst; ++i) logs.addLog(line);
    benchmark::DoNotOptimize(container.read(logsProvider).size());
  }
  state.SetItemsProcessed(state.iterations() * burst);
}

// 1,000 tracked connections reaching a full list as the runtime moves them: one state change per
// batch of 100.
void BM_RequestBurst(benchmark::State& state) {
  TrackerInfo info;
  info.id = QStringLiteral("c0ffee");
  info.metadata.host = QStringLiteral("www.example.com");
  info.chains = {QStringLiteral("HK-01"), QStringLiteral("Proxy")};
  const QList<TrackerInfo> entries(batch, info);
  for (auto _ : state) {
    state.PauseTiming();
    ProviderContainer container;
    container.setStartValue(requestsProvider,
                            CappedList<TrackerInfo>(cap, QList<TrackerInfo>(cap, info)));
    const auto subscriptions = attachListeners(container, requestsProvider);
    auto& requests = container.notifier(requestsProvider);
    state.ResumeTiming();
    for (int i = 0; i < burst / batch; ++i)
      requests.updateNotifierState(
          [&](const CappedList<TrackerInfo>& list) { return list.addedAll(entries); });
    benchmark::DoNotOptimize(container.read(requestsProvider).size());
  }
  state.SetItemsProcessed(state.iterations() * burst);
}

// 200 Selector groups of 5,000 proxies; group i chooses group i + 1, the last one a proxy.
struct LargeGroups {
  QList<Group> groups;
  QMap<QString, QString> selectedMap;

  LargeGroups() {
    constexpr int groupCount = 200;
    constexpr int proxyCount = 5000;
    QList<Proxy> proxies;
    for (int p = 0; p < proxyCount; ++p)
      proxies.append(Proxy{QStringLiteral("node-%1").arg(p), QStringLiteral("Shadowsocks"), {}});
    for (int g = 0; g < groupCount; ++g) {
      Group group;
      group.name = QStringLiteral("group-%1").arg(g);
      group.all = proxies;
      groups.append(group);
      selectedMap.insert(group.name, g + 1 < groupCount ? QStringLiteral("group-%1").arg(g + 1)
                                                        : QStringLiteral("node-4999"));
    }
  }
};

void BM_ResolveThroughAllGroups(benchmark::State& state) {
  const LargeGroups large;
  for (auto _ : state)
    benchmark::DoNotOptimize(
        resolveSelectedProxy(QStringLiteral("group-0"), large.groups, large.selectedMap));
}

void BM_ResolveEveryGroup(benchmark::State& state) {
  const LargeGroups large;
  for (auto _ : state)
    for (const Group& group : large.groups)
      benchmark::DoNotOptimize(resolveSelectedProxy(group.name, large.groups, large.selectedMap));
  state.SetItemsProcessed(state.iterations() * large.groups.size());
}

// Refreshes that only move the core's current choices, each a newly read list, watched through
// the shown groups.
void BM_GroupsRefreshThroughShownGroups(benchmark::State& state) {
  LargeGroups reads[2];
  for (int r = 0; r < 2; ++r)
    for (Group& group : reads[r].groups) {
      group.hidden = false;
      group.now = QStringLiteral("node-%1").arg(r);
    }
  ProviderContainer container;
  container.notifier(groupsProvider).setState(reads[0].groups);
  const auto subscriptions = attachListeners(container, currentGroupsStateProvider);
  int round = 0;
  for (auto _ : state) container.notifier(groupsProvider).setState(reads[++round % 2].groups);
}

BENCHMARK(BM_LogBurst)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RequestBurst)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResolveThroughAllGroups)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResolveEveryGroup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupsRefreshThroughShownGroups)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runQtBenchmarks(argc, argv); }
