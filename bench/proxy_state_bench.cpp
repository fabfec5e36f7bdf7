// A large subscription as the proxy pages see it: 10,000 proxies in 500 groups of 20 members,
// every fifth group also holding the next group, and GLOBAL holding everything. Every member of
// every shown group is a card watching its delay and its description; every shown group watches
// its resolved selection.
#include <benchmark/benchmark.h>

#include <vector>

#include "model/proxy_providers.h"
#include "model/runtime_providers.h"
#include "qt_benchmarks.h"

namespace {

constexpr int kProxies = 10000;
constexpr int kGroups = 500;
constexpr int kMembers = 20;
const QString kTestUrl = QStringLiteral("https://probe.example/generate_204");

QString proxyName(int i) { return QStringLiteral("Node %1").arg(i, 5, 10, QLatin1Char('0')); }
QString groupName(int g) { return QStringLiteral("Group %1").arg(g, 3, 10, QLatin1Char('0')); }

GroupType groupType(int g) {
  return g % 3 == 0 ? GroupType::Selector : g % 3 == 1 ? GroupType::URLTest : GroupType::Fallback;
}

// One read of the core's groups; `round` moves the choices of the groups the core chooses for.
QList<Group> coreGroups(int round) {
  QList<Group> groups;
  Group global;
  global.type = GroupType::Selector;
  global.name = QStringLiteral("GLOBAL");
  global.hidden = false;
  global.now = groupName(0);
  for (int g = 0; g < kGroups; ++g) {
    Group group;
    group.type = groupType(g);
    group.name = groupName(g);
    group.hidden = false;
    if (group.type != GroupType::Selector) group.testUrl = kTestUrl;
    for (int m = 0; m < kMembers; ++m)
      group.all.append(Proxy{proxyName((g * kMembers + m) % kProxies),
                             QStringLiteral("Shadowsocks"), std::nullopt});
    if (g % 5 == 0 && g + 1 < kGroups)
      group.all.append(Proxy{groupName(g + 1), enumToWire(groupType(g + 1)), std::nullopt});
    group.now = group.all[(round + g) % kMembers].name;
    groups.append(group);
    global.all.append(Proxy{group.name, enumToWire(group.type), group.now});
  }
  for (int p = 0; p < kProxies; ++p)
    global.all.append(Proxy{proxyName(p), QStringLiteral("Shadowsocks"), std::nullopt});
  groups.prepend(global);
  return groups;
}

// The container with the groups and a listener on every provider a shown card or group reads.
struct ShownGroups {
  ProviderContainer container;
  std::vector<Subscription> listeners;
  int cards = 0;

  ShownGroups() {
    container.notifier(groupsProvider).setState(coreGroups(0));
    listen(currentGroupsStateProvider);
    for (const Group& group : container.read(currentGroupsStateProvider).value) {
      listen(realSelectedProxyStateProvider(group.name));
      for (const Proxy& proxy : group.all) {
        listen(getDelayProvider(DelayLookup{proxy.name, group.testUrl}));
        listen(getProxyDescProvider(proxy));
        ++cards;
      }
    }
  }

  template <typename P>
  void listen(const P& provider) {
    listeners.push_back(container.listen(
        provider, [](const auto&, const auto& next) { benchmark::DoNotOptimize(&next); }));
  }
};

// A refresh that only moves the core's choices, as after a latency test.
void BM_GroupsRefresh(benchmark::State& state) {
  ShownGroups shown;
  const QList<Group> reads[2] = {coreGroups(1), coreGroups(2)};
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QList<Group> next = reads[++round % 2];
    next.detach();  // a newly read list, as the core client gives
    state.ResumeTiming();
    shown.container.notifier(groupsProvider).setState(std::move(next));
  }
  state.counters["cards"] = shown.cards;
}
BENCHMARK(BM_GroupsRefresh)->Unit(benchmark::kMillisecond);

// A latency test of every proxy: 10,000 results, each a new value.
void BM_LatencyBurst(benchmark::State& state) {
  ShownGroups shown;
  auto& delays = shown.container.notifier(delayDataSourceProvider);
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (int p = 0; p < kProxies; ++p) delays.updateDelay(Delay{proxyName(p), kTestUrl, round});
  }
  state.SetItemsProcessed(state.iterations() * kProxies);
}
BENCHMARK(BM_LatencyBurst)->Unit(benchmark::kMillisecond);

// One result for one proxy once all have one.
void BM_OneNodeChange(benchmark::State& state) {
  ShownGroups shown;
  auto& delays = shown.container.notifier(delayDataSourceProvider);
  for (int p = 0; p < kProxies; ++p) delays.updateDelay(Delay{proxyName(p), kTestUrl, 100});
  int round = 0;
  for (auto _ : state) delays.updateDelay(Delay{proxyName(4321), kTestUrl, ++round});
}
BENCHMARK(BM_OneNodeChange)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return runQtBenchmarks(argc, argv); }
