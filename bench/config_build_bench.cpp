// A large subscription (10,000 proxies, 500 groups, 5,000 rules) through the chain proxy, the
// settings rewrite, the YAML text and the cipher, each step alone and all together, the whole
// build as it is, with the chain proxy's additions in the map and as it was before its writing
// was pipelined. Load varies on a shared machine: compare them with --benchmark_filter=WholeBuild
// --benchmark_repetitions=9
// --benchmark_enable_random_interleaving=true.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QThreadPool>

#include "config_build_before.h"
#include "core/config_cipher.h"
#include "core/config_yaml.h"
#include "core/core_config_builder.h"
#include "core/core_config_file.h"
#include "core/landing_proxy_injection.h"
#include "core/make_real_profile.h"

namespace {

constexpr int kProxies = 10000;
constexpr int kGroups = 500;
constexpr int kMembersPerGroup = 40;
constexpr int kRules = 5000;

Json largeProfile() {
  Json proxies = Json::array();
  for (int i = 0; i < kProxies; ++i)
    proxies.push_back(Json{{"name", "Node " + std::to_string(i)},
                           {"type", "ss"},
                           {"server", "node-" + std::to_string(i) + ".example.net"},
                           {"port", 10000 + i},
                           {"cipher", "aes-128-gcm"},
                           {"password", "b831381d-6324-4d53-ad4f-8cda48b30811"},
                           {"udp", true}});
  Json groups = Json::array();
  for (int g = 0; g < kGroups; ++g) {
    Json members = Json::array();
    for (int m = 0; m < kMembersPerGroup; ++m)
      members.push_back("Node " + std::to_string((g * kMembersPerGroup + m) % kProxies));
    members.push_back("DIRECT");
    groups.push_back(Json{{"name", "Group " + std::to_string(g)},
                          {"type", g % 2 ? "url-test" : "select"},
                          {"url", "https://probe.example/generate_204"},
                          {"interval", 300},
                          {"proxies", std::move(members)}});
  }
  Json rules = Json::array();
  for (int r = 0; r < kRules - 1; ++r)
    rules.push_back("DOMAIN-SUFFIX,site-" + std::to_string(r) + ".example.com,Group " +
                    std::to_string(r % kGroups));
  rules.push_back("MATCH,Group 0");
  return Json{{"mixed-port", 7890},
              {"mode", "rule"},
              {"dns", {{"enable", true}, {"nameserver", {"223.5.5.5"}}}},
              {"proxies", std::move(proxies)},
              {"proxy-groups", std::move(groups)},
              {"rules", std::move(rules)}};
}

LandingProxy landingProxy() {
  LandingProxy proxy;
  proxy.id = QStringLiteral("1");
  proxy.label = QStringLiteral("Home");
  proxy.ip = QStringLiteral("203.0.113.7");
  proxy.username = QStringLiteral("me");
  proxy.password = QStringLiteral("secret");
  return proxy;
}

MakeRealProfileState stateFor(Json rawConfig) {
  MakeRealProfileState state;
  state.profilesPath = QStringLiteral("/support/profiles");
  state.profileId = 1;
  state.rawConfig = std::move(rawConfig);
  state.appendSystemDns = true;
  state.defaultUA = QStringLiteral("agent");
  for (int i = 0; i < 20; ++i)
    state.addedRules.append(
        Rule{i, QStringLiteral("DOMAIN-KEYWORD,added-%1,%2").arg(i).arg(i % 2 ? "MATCH" : "DIRECT"),
             std::nullopt});
  return state;
}

const Json& profile() {
  static const Json value = largeProfile();
  return value;
}

const Json& builtConfig() {
  static const Json value = [] {
    Json config = profile();
    chainThroughLandingProxy(config, landingProxy());
    return makeRealProfileConfig(stateFor(std::move(config)));
  }();
  return value;
}

void BM_ChainThroughLandingProxy(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Json config = profile();
    state.ResumeTiming();
    chainThroughLandingProxy(config, landingProxy());
    benchmark::DoNotOptimize(config);
    state.PauseTiming();
    config = Json();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ChainThroughLandingProxy)->Unit(benchmark::kMillisecond);

// The part of the chain the set-up's document takes: the groups pointed at the hops.
void BM_PointGroupsAtLandingChain(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Json config = profile();
    state.ResumeTiming();
    benchmark::DoNotOptimize(pointGroupsAtLandingChain(config, landingProxy()));
    state.PauseTiming();
    config = Json();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PointGroupsAtLandingChain)->Unit(benchmark::kMillisecond);

void BM_MakeRealProfile(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    MakeRealProfileState input = stateFor(profile());
    state.ResumeTiming();
    Json built = makeRealProfileConfig(std::move(input));
    benchmark::DoNotOptimize(built);
    state.PauseTiming();
    built = Json();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MakeRealProfile)->Unit(benchmark::kMillisecond);

void BM_DestroyConfig(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Json config = builtConfig();
    state.ResumeTiming();
    config = Json();
  }
}
BENCHMARK(BM_DestroyConfig)->Unit(benchmark::kMillisecond);

void BM_ConfigYamlText(benchmark::State& state) {
  const Json& config = builtConfig();
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string yaml = configYamlText(config);
    bytes = yaml.size();
    benchmark::DoNotOptimize(yaml.data());
  }
  state.counters["yaml_bytes"] = double(bytes);
}
BENCHMARK(BM_ConfigYamlText)->Unit(benchmark::kMillisecond);

void BM_EncipherConfigBytes(benchmark::State& state) {
  const std::string text = configYamlText(builtConfig());
  for (auto _ : state) {
    const QByteArray yaml(text.data(), qsizetype(text.size()));
    benchmark::DoNotOptimize(encipherConfigBytes(yaml));
  }
}
BENCHMARK(BM_EncipherConfigBytes)->Unit(benchmark::kMillisecond);

// What the set-up's worker does with the core's answer: chain, rewrite, YAML and cipher (all
// but the file write), until nothing of the map is left, as the next set-up finds it; the
// content itself is ready earlier ("content_ms"), while the pool still frees.
template <typename Build>
void runWholeBuild(benchmark::State& state, const Build& build) {
  double content = 0;
  for (auto _ : state) {
    state.PauseTiming();
    CoreConfigJob job{stateFor(profile()), landingProxy()};
    state.ResumeTiming();
    QElapsedTimer clock;
    clock.start();
    benchmark::DoNotOptimize(build(std::move(job)));
    content += double(clock.nsecsElapsed()) / 1e6;
    QThreadPool::globalInstance()->waitForDone();
  }
  state.counters["content_ms"] = content / double(state.iterations());
}

// The chain proxy's hops and chained list made as they are written.
void BM_WholeBuild(benchmark::State& state) {
  runWholeBuild(state, [](CoreConfigJob job) {
    return encipheredCoreConfig(buildCoreConfigDocument(std::move(job)));
  });
}
BENCHMARK(BM_WholeBuild)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same with the hops and the chained list put into the map first.
void BM_WholeBuildChainInMap(benchmark::State& state) {
  runWholeBuild(state, [](CoreConfigJob job) {
    return encipheredCoreConfig(buildCoreConfig(std::move(job)));
  });
}
BENCHMARK(BM_WholeBuildChainInMap)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same as it was: the chain in the map, the whole text, then the cipher while the pool
// frees the map.
void BM_WholeBuildBefore(benchmark::State& state) {
  runWholeBuild(state, [](CoreConfigJob job) {
    return encipheredCoreConfigBefore(buildCoreConfig(std::move(job)));
  });
}
BENCHMARK(BM_WholeBuildBefore)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
