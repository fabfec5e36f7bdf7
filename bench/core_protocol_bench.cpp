/*
 * Times calls made through CoreClient to a core running as its own process: one small request
 * repeated, and the read of a large profile under UiThreadLoad. A third benchmark runs the
 * heartbeat alone as a baseline and never touches the client. The client is created on first use
 * and kept for later benchmarks, and the callback given to runQtBenchmarks stops the process.
 * Replies are awaited with QCoro::waitFor, which runs an event loop until the call ends.
 */
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>

#include "core/core_client.h"
#include "core/core_event_stream.h"
#include "qt_benchmarks.h"
#include "ui_thread_load.h"

namespace {

// A client connected to the stand-in core, shared by the benchmarks.
CoreClient& connectedClient() {
  // Both objects are allocated and never deleted, so no destructor runs during static teardown.
  // The stream comes first because the client is built on it.
  static CoreEventStream* events = new CoreEventStream;
  static CoreClient* client = [] {
    auto* made = new CoreClient(*events);
    // A non-empty string means the start failed, and the run aborts, since no later call could be
    // measured.
    const QString error =
        QCoro::waitFor(made->connection().startCoreProcess(QStringLiteral(QUORVANE_FAKE_CORE)));
    if (!error.isEmpty()) qFatal("stand-in core: %s", qPrintable(error));
    return made;
  }();
  return *client;
}

// A subscription profile of the given number of proxies, about 400 bytes each as JSON.
QByteArray profileYaml(int proxyCount) {
  QByteArray yaml = "proxies:\n";
  for (int i = 0; i < proxyCount; ++i) {
    // Padding keeps every entry the same length up to 99,999: 7 becomes 00007.
    const QByteArray n = QByteArray::number(i).rightJustified(5, '0');
    const QByteArray host = "node" + n + ".relay-provider.example.net";
    yaml += "  - name: \"Node " + n +
            " Tokyo premium relay\"\n    type: vmess\n    server: " + host +
            "\n    port: 443\n    uuid: 6f1f3c2a-8d8b-4b7e-9c7a-" + n +
            "2e3d4c5b\n    alterId: 0\n    cipher: auto\n    tls: true\n"
            "    skip-cert-verify: false\n    servername: " +
            host + "\n    network: ws\n    ws-opts:\n      path: /ray/" + n +
            "/websocket/stream\n      headers:\n        Host: " + host + "\n    udp: true\n";
  }
  // The group names proxy 0 literally, so this text must match the name built in the loop, and
  // proxyCount must be at least 1.
  yaml +=
      "proxy-groups:\n  - name: Proxy\n    type: select\n    proxies: [\"Node 00000 Tokyo "
      "premium relay\"]\nrules:\n  - MATCH,Proxy\n";
  return yaml;
}

void BM_SmallRoundTrip(benchmark::State& state) {
  CoreClient& client = connectedClient();
  for (auto _ : state) benchmark::DoNotOptimize(QCoro::waitFor(client.getIsInit()));
  // kIsRate divides by elapsed time, which is wall time here: 20,000 calls in 2 s give 10,000.
  state.counters["round_trips_per_s"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SmallRoundTrip)->UseRealTime();

void BM_LargeGetConfig(benchmark::State& state) {
  CoreClient& client = connectedClient();
  // Deleted when the function returns, so the profile exists for every getConfig call below.
  QTemporaryDir directory;
  const QString path = directory.filePath(QStringLiteral("1.yaml"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write the profile");
  file.write(profileYaml(int(state.range(0))));
  file.close();

  // With the heartbeat: the longest gaps; without: the UI thread's own CPU time.
  const bool heartbeat = state.range(1) != 0;
  double longest = 0;
  double longestCpu = 0;
  double busy = 0;
  int longGaps = 0;
  double replyMegabytes = 0;
  for (auto _ : state) {
    UiThreadLoad load(heartbeat);
    {
      const std::optional<Result<Json>> profile = QCoro::waitFor(client.getConfig(path));
      // The order matters: each test guards the dereference in the next. SkipWithError does not
      // leave the body, so this iteration still runs to its end.
      if (!profile || profile->type != ResultType::success || !profile->data ||
          (*profile->data)["proxies"].size() != size_t(state.range(0)))
        state.SkipWithError("getConfig did not return the profile");
    }                                              // the reply is freed here, on the UI thread
    // These 50 ms fall inside the timed iteration, in both modes.
    spinEventLoop(std::chrono::milliseconds(50));  // the heartbeat sees the slice of the free
    longest = std::max(longest, load.longestGapMs());
    longestCpu = std::max(longestCpu, load.longestCpuSliceMs());
    // Summed over the iterations, whereas the other figures keep the worst one.
    longGaps += load.gapsOver10ms();
    busy = std::max(busy, load.cpuMs());
  }
  // One more call, outside the timed loop, only to learn the size; 20,000,000 bytes of dumped JSON
  // count as 20 MB.
  if (const std::optional<Result<Json>> reply = QCoro::waitFor(client.getConfig(path));
      reply && reply->data)
    replyMegabytes = double(reply->data->dump().size()) / 1e6;
  if (heartbeat) {
    state.counters["ui_longest_gap_ms"] = longest;
    state.counters["ui_gaps_over_10ms"] = longGaps;
    state.counters["ui_longest_cpu_slice_ms"] = longestCpu;
  } else {
    state.counters["ui_cpu_ms"] = busy;
  }
  state.counters["reply_MB"] = replyMegabytes;
}
BENCHMARK(BM_LargeGetConfig)
    ->Args({50'000, 0})
    ->Args({50'000, 1})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same heartbeat on an idle loop: the gaps the loaded machine itself causes.
void BM_IdleHeartbeat(benchmark::State& state) {
  for (auto _ : state) {
    // The counters are set inside the loop because load dies with each iteration; with
    // Iterations(1) nothing is overwritten.
    UiThreadLoad load(true);
    spinEventLoop(std::chrono::seconds(5));
    state.counters["ui_longest_gap_ms"] = load.longestGapMs();
    state.counters["ui_gaps_over_10ms"] = load.gapsOver10ms();
    state.counters["ui_longest_cpu_slice_ms"] = load.longestCpuSliceMs();
  }
}
BENCHMARK(BM_IdleHeartbeat)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return runQtBenchmarks(
      argc, argv, [] { QCoro::waitFor(connectedClient().connection().stopCoreProcess(true)); });
}
