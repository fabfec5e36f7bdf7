#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <ctime>

#include "core/core_client.h"
#include "core/core_event_stream.h"
#include "qt_benchmarks.h"

namespace {

// A client connected to the stand-in core, shared by the benchmarks.
CoreClient& connectedClient() {
  static CoreEventStream* events = new CoreEventStream;
  static CoreClient* client = [] {
    auto* made = new CoreClient(*events);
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
  yaml +=
      "proxy-groups:\n  - name: Proxy\n    type: select\n    proxies: [\"Node 00000 Tokyo "
      "premium relay\"]\nrules:\n  - MATCH,Proxy\n";
  return yaml;
}

// What the UI thread spends while it waits: its CPU time, and the longest gap between the ticks
// of a 1 ms heartbeat (the longest slice in which the loop could not run anything else).
class UiThreadLoad {
 public:
  explicit UiThreadLoad(bool heartbeat) : cpuStart_(threadCpuNanoseconds()) {
    heartbeat_.setTimerType(Qt::PreciseTimer);
    heartbeat_.setInterval(1);
    QObject::connect(&heartbeat_, &QTimer::timeout, [this] {
      const qint64 now = clock_.nsecsElapsed();
      const qint64 gap = now - lastTick_;
      longestGap_ = std::max(longestGap_, gap);
      if (gap > 10'000'000) ++gapsOver10ms_;
      lastTick_ = now;
      // The thread's own CPU time between ticks: work of this thread, not preemption.
      const qint64 cpu = threadCpuNanoseconds();
      longestCpuSlice_ = std::max(longestCpuSlice_, cpu - lastCpu_);
      lastCpu_ = cpu;
    });
    clock_.start();
    if (heartbeat) heartbeat_.start();
  }
  double cpuMs() const { return double(threadCpuNanoseconds() - cpuStart_) / 1e6; }
  double longestGapMs() const { return double(longestGap_) / 1e6; }
  int gapsOver10ms() const { return gapsOver10ms_; }
  double longestCpuSliceMs() const { return double(longestCpuSlice_) / 1e6; }

 private:
  static qint64 threadCpuNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
  }

  QTimer heartbeat_;
  QElapsedTimer clock_;
  qint64 lastTick_ = 0;
  qint64 longestGap_ = 0;
  int gapsOver10ms_ = 0;
  qint64 cpuStart_;
  qint64 lastCpu_ = cpuStart_;
  qint64 longestCpuSlice_ = 0;
};

void BM_SmallRoundTrip(benchmark::State& state) {
  CoreClient& client = connectedClient();
  for (auto _ : state) benchmark::DoNotOptimize(QCoro::waitFor(client.getIsInit()));
  state.counters["round_trips_per_s"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SmallRoundTrip)->UseRealTime();

void BM_LargeGetConfig(benchmark::State& state) {
  CoreClient& client = connectedClient();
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
    std::optional<Result<Json>> profile;
    {
      UiThreadLoad load(heartbeat);
      profile = QCoro::waitFor(client.getConfig(path));
      longest = std::max(longest, load.longestGapMs());
      longestCpu = std::max(longestCpu, load.longestCpuSliceMs());
      longGaps += load.gapsOver10ms();
      busy = std::max(busy, load.cpuMs());
    }
    if (profile->type != ResultType::success ||
        (*profile->data)["proxies"].size() != size_t(state.range(0)))
      state.SkipWithError("getConfig did not return the profile");
    replyMegabytes = double(profile->data->dump().size()) / 1e6;
  }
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
    UiThreadLoad load(true);
    QEventLoop loop;
    QTimer::singleShot(std::chrono::seconds(5), &loop, &QEventLoop::quit);
    loop.exec();
    state.counters["ui_longest_gap_ms"] = load.longestGapMs();
    state.counters["ui_gaps_over_10ms"] = load.gapsOver10ms();
    state.counters["ui_longest_cpu_slice_ms"] = load.longestCpuSliceMs();
  }
}
BENCHMARK(BM_IdleHeartbeat)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  const int status = runQtBenchmarks(argc, argv);
  QCoro::waitFor(connectedClient().connection().stopCoreProcess(true));
  return status;
}
