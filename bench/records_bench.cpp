// JSON decode and encode of a Config whose DNS section holds large lists.
#include <benchmark/benchmark.h>

#include "model/config.h"

namespace {

// Every entry carries its index i, so the 1,000 policy keys stay distinct and the map ends with
// 1,000 entries rather than one overwritten again and again.
Config largeConfig() {
  Config config;
  // One above 2^53, so a double cannot hold it exactly; it has to travel as a 64-bit integer.
  config.currentProfileId = 9007199254740993LL;
  Dns& dns = config.patchClashConfig.dns;
  for (int i = 0; i < 1000; ++i) {
    dns.fakeIpFilter.append(QStringLiteral("+.filtered-%1.example.com").arg(i));
    dns.nameserverPolicy.insert(QStringLiteral("+.policy-%1.example.org").arg(i),
                                QStringLiteral("https://resolver-%1.example.net/dns-query").arg(i));
  }
  return config;
}

void BM_DecodeConfigText(benchmark::State& state) {
  // Built once before the loop, so the timing covers parsing plus conversion and leaves out
  // encoding.
  const std::string text = Json(largeConfig()).dump();
  for (auto _ : state) {
    Config config = parseJson(text)->get<Config>();
    benchmark::DoNotOptimize(config);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_DecodeConfigText)->Unit(benchmark::kMicrosecond);

void BM_DecodeConfigFromJson(benchmark::State& state) {
  // Already a Json tree here, so set against BM_DecodeConfigText the difference is the cost of
  // parsing the text.
  const Json json = largeConfig();
  for (auto _ : state) {
    Config config = json.get<Config>();
    benchmark::DoNotOptimize(config);
  }
}
BENCHMARK(BM_DecodeConfigFromJson)->Unit(benchmark::kMicrosecond);

void BM_EncodeConfigText(benchmark::State& state) {
  const Config config = largeConfig();
  // Declared outside the loop because the text dies with each pass; the config is const, so the
  // last size holds for all of them.
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = Json(config).dump();
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_EncodeConfigText)->Unit(benchmark::kMicrosecond);

void BM_EncodeConfigToJson(benchmark::State& state) {
  const Config config = largeConfig();
  for (auto _ : state) {
    Json json = config;
    benchmark::DoNotOptimize(json);
  }
}
BENCHMARK(BM_EncodeConfigToJson)->Unit(benchmark::kMicrosecond);

void BM_CompareAndHashEqualConfigs(benchmark::State& state) {
  const Config a = largeConfig();
  const Config b = largeConfig();  // equal contents, separate collections
  for (auto _ : state) {
    // Equal contents give the comparison no early difference to stop at, and separately built Qt
    // containers cannot be found equal by their shared data pointer.
    benchmark::DoNotOptimize(a == b);
    benchmark::DoNotOptimize(qHash(a));
  }
}
BENCHMARK(BM_CompareAndHashEqualConfigs)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
