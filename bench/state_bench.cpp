#include <benchmark/benchmark.h>

#include "model/proxy_providers.h"
#include "model/proxy_selection.h"
#include "model/runtime_providers.h"
#include "qt_benchmarks.h"
#include "state/provider_list_model.h"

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

const Log& logLine() {
  static const Log line{
      LogLevel::info,
      QStringLiteral(
          "[TCP] 192.168.1.20:51234 --> www.example.com:443 match DomainSuffix using HK-01"),
      QStringLiteral("2024-01-01 00:00:00")};
  return line;
}

// 1,000 core log lines reaching a full list with 10 listeners, `publish` adding them.
template <typename Publish>
void logBurst(benchmark::State& state, Publish publish) {
  for (auto _ : state) {
    state.PauseTiming();
    ProviderContainer container;
    container.setStartValue(logsProvider, CappedList<Log>(cap, QList<Log>(cap, logLine())));
    const auto subscriptions = attachListeners(container, logsProvider);
    auto& logs = container.notifier(logsProvider);
    state.ResumeTiming();
    publish(logs);
    benchmark::DoNotOptimize(container.read(logsProvider).size());
  }
  state.SetItemsProcessed(state.iterations() * burst);
}

// One by one: each line masked, the kept entries copied and the listeners told.
void BM_LogBurst(benchmark::State& state) {
  logBurst(state, [](LogsNotifier& logs) {
    for (int i = 0; i < burst; ++i) logs.addLog(logLine());
  });
}

// As the runtime publishes them: the lines of one turn of the event loop together (here 100 a
// turn, one state change each).
void BM_LogBurstByTurn(benchmark::State& state) {
  const QList<Log> turn(batch, logLine());
  logBurst(state, [&turn](LogsNotifier& logs) {
    for (int i = 0; i < burst; i += batch) logs.addLogs(turn);
  });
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

constexpr int derivedCount = 1000;
const StateProvider<int> inputProvider("inputProvider", Keep::kept);
const DerivedFamily<int, int> fannedProvider("fannedProvider", [](Ref& ref, int i) {
  return ref.watch(inputProvider) + i;
});
const DerivedFamily<int, int> chainedProvider("chainedProvider", [](Ref& ref, int i) {
  return ref.watch(inputProvider) + (i == 0 ? 0 : ref.watch(chainedProvider(i - 1)));
});

// One input changed under 1,000 derived providers that each watch it, each with a listener.
void BM_InputUnderThousandDerived(benchmark::State& state) {
  ProviderContainer container;
  std::vector<Subscription> listening;
  for (int i = 0; i < derivedCount; ++i)
    listening.push_back(container.listen(
        fannedProvider(i), [](const int&, const int& next) { benchmark::DoNotOptimize(next); }));
  int input = 0;
  for (auto _ : state) container.notifier(inputProvider).setState(++input);
  state.SetItemsProcessed(state.iterations() * derivedCount);
}

// The same under a chain: provider i watches the input and provider i - 1, so every change
// reaches provider i along i + 1 paths and must still be computed once.
void BM_InputUnderThousandChainedDerived(benchmark::State& state) {
  ProviderContainer container;
  const Subscription listening =
      container.listen(chainedProvider(derivedCount - 1),
                       [](const int&, const int& next) { benchmark::DoNotOptimize(next); });
  int input = 0;
  for (auto _ : state) container.notifier(inputProvider).setState(++input);
  state.SetItemsProcessed(state.iterations() * derivedCount);
}

struct BenchRow {
  QString name;
  int delay = 0;
  QUORVANE_RECORD(BenchRow, name, delay)
};
const StateProvider<QList<BenchRow>> benchRowsProvider("benchRowsProvider", Keep::kept);

// One row's value changed in a 10,000-row list model: keyed diff, one dataChanged.
void BM_ListModelOneRowOfTenThousand(benchmark::State& state) {
  QList<BenchRow> rows;
  for (int i = 0; i < 10000; ++i) rows.append({QStringLiteral("node-%1").arg(i), i});
  ProviderContainer container;
  container.setStartValue(benchRowsProvider, rows);
  ProviderListModel<BenchRow, QString> model(
      container, benchRowsProvider, [](const BenchRow& row) { return row.name; }, nullptr);
  int changes = 0;
  QObject::connect(&model, &QAbstractItemModel::dataChanged, [&] { ++changes; });
  for (auto _ : state) {
    rows[4321].delay = rows[4321].delay == 0 ? 1 : 0;
    container.notifier(benchRowsProvider).setState(rows);
  }
  if (changes != state.iterations()) state.SkipWithError("not one signal per change");
}

BENCHMARK(BM_LogBurst)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogBurstByTurn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RequestBurst)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResolveThroughAllGroups)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResolveEveryGroup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupsRefreshThroughShownGroups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InputUnderThousandDerived)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InputUnderThousandChainedDerived)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListModelOneRowOfTenThousand)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return runQtBenchmarks(argc, argv); }
