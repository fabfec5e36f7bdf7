/*
 * Times maskLogText on single log lines: a rotating mix, a line with nothing to mask, and a
 * sentence whose dots belong to no address. The inputs are built before each timed loop, so only
 * the masking and the loop's own small cost are measured.
 */
#include <benchmark/benchmark.h>

#include <QStringList>

#include "base/log_masking.h"

namespace {

// A realistic mix of core log lines: half with nothing to mask.
const QStringList& coreLines() {
  static const QStringList lines = {
      QStringLiteral("[TCP] dial DIRECT match RuleSet(direct) failed: connection refused"),
      QStringLiteral("[DNS] resolve api.example.org from 223.5.5.5:53"),
      QStringLiteral(
          "[TCP] 192.168.1.20:51234 --> www.example.com:443 match DomainSuffix using Proxy"),
      QStringLiteral("Start initial configuration in progress"),
      QStringLiteral("[UDP] [2001:db8::1]:443 --> 203.0.113.45:443 using DIRECT"),
      QStringLiteral("[Sniffer] Sniff TLS [198.51.100.7:443] success replace domain"),
      QStringLiteral("Proxy group health check finished, all nodes alive"),
      QStringLiteral("RESTful API listening at: 127.0.0.1:9090"),
      QStringLiteral("Mixed(http+socks) proxy listening at: [::]:7892"),
      QStringLiteral("[Provider] update proxies provider finished without changes"),
  };
  return lines;
}

void BM_MaskMixedLines(benchmark::State& state) {
  const QStringList& lines = coreLines();
  // Steps through the ten lines and wraps from 9 to 0, so the reported time is an average over the
  // mix, not the cost of one line.
  qsizetype i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(maskLogText(lines[i]));
    i = (i + 1) % lines.size();
  }
}
BENCHMARK(BM_MaskMixedLines);

void BM_MaskNothingToMask(benchmark::State& state) {
  const QString line =
      QStringLiteral("[TCP] dial DIRECT match RuleSet(direct) failed: connection refused");
  for (auto _ : state) benchmark::DoNotOptimize(maskLogText(line));
}
BENCHMARK(BM_MaskNothingToMask);

// Compare with BM_MaskNothingToMask: neither line holds an address, but this one has full stops, a
// character that host names and IPv4 addresses also contain.
void BM_MaskSentenceWithDot(benchmark::State& state) {
  const QString line = QStringLiteral("Proxy group health check finished. All nodes alive.");
  for (auto _ : state) benchmark::DoNotOptimize(maskLogText(line));
}
BENCHMARK(BM_MaskSentenceWithDot);

}  // namespace

BENCHMARK_MAIN();
