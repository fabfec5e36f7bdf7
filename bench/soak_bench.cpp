// Resident memory of the running app while the stand-in core streams log lines and tracked
// connections, run by hand: the executable with a stored session, logs on and the proxy started
// at start, on an X display of its own against the stand-in panel; the two sign-in popups are
// closed as a user closes them. Prints the resident size every 30 s and, after the warm-up, its
// lowest and highest value and its drift per minute.
//
//   scripts/with-keyring build/test/keyring build/test/bench/soak
//
// QUORVANE_BENCH_APP and QUORVANE_BENCH_PANEL_PORT as for bench/startup; QUORVANE_SOAK_MINUTES
// (30), QUORVANE_SOAK_WARM_UP_MINUTES (5) and QUORVANE_SOAK_PER_SECOND (60 events a second).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app_process.h"
#include "base/json.h"
#include "window_paint_watch.h"
#include "xvfb_server.h"

namespace {

// What a core streams while traffic flows: a log line and a tracked connection in turn, each one
// new ("{n}" counts the events).
QByteArray streamScenario(int perSecond) {
  const Json log{{"type", "log"},
                 {"data",
                  {{"LogLevel", "info"},
                   {"Payload",
                    "[TCP] 192.168.1.20:{n} --> site-{n}.example.com:443 match "
                    "DomainSuffix(example.com) using Proxy[Node {n}]"},
                   {"dateTime", ""}}}};
  const Json metadata{{"uid", 501},
                      {"network", "tcp"},
                      {"sourceIP", "192.168.1.20"},
                      {"sourcePort", "{n}"},
                      {"destinationIP", "203.0.113.9"},
                      {"destinationPort", "443"},
                      {"host", "site-{n}.example.com"},
                      {"dnsMode", "normal"},
                      {"process", "browser"},
                      {"processPath", "/usr/bin/browser"},
                      {"remoteDestination", "203.0.113.9"},
                      {"sourceGeoIP", Json::array()},
                      {"destinationGeoIP", Json::array({"US"})},
                      {"destinationIPASN", "AS64500"},
                      {"sourceIPASN", ""},
                      {"specialRules", ""},
                      {"specialProxy", ""}};
  const Json request{{"type", "request"},
                     {"data",
                      {{"id", "connection-{n}"},
                       {"upload", 1024},
                       {"download", 65536},
                       {"start", "2025-01-01T00:00:00Z"},
                       {"metadata", metadata},
                       {"chains", Json::array({"Node {n}", "Proxy"})},
                       {"rule", "DomainSuffix"},
                       {"rulePayload", "example.com"}}}};
  const Json scenario{{"stream", {{"perSecond", perSecond}, {"events", {log, request}}}}};
  return QByteArray::fromStdString(scenario.dump());
}

// Logs on and the proxy started at start, as a user who keeps the log page's feed.
QByteArray storedSession() {
  const Json config{{"appSettingProps", {{"autoRun", true}, {"openLogs", true}}}};
  const Json preferences{{"auth_token", "demo-token"}, {"config", config.dump()}, {"version", 1}};
  return QByteArray::fromStdString(preferences.dump());
}

double slopePerMinute(const std::vector<std::pair<double, double>>& samples) {
  if (samples.size() < 2) return 0;
  double meanT = 0, meanR = 0;
  for (const auto& [t, r] : samples) {
    meanT += t;
    meanR += r;
  }
  meanT /= double(samples.size());
  meanR /= double(samples.size());
  double num = 0, den = 0;
  for (const auto& [t, r] : samples) {
    num += (t - meanT) * (r - meanR);
    den += (t - meanT) * (t - meanT);
  }
  return den == 0 ? 0 : num / den;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QString executable =
      environmentOr("QUORVANE_BENCH_APP", QStringLiteral(QUORVANE_EXECUTABLE));
  const double minutes = environmentOr("QUORVANE_SOAK_MINUTES", QStringLiteral("30")).toDouble();
  const double warmUp =
      environmentOr("QUORVANE_SOAK_WARM_UP_MINUTES", QStringLiteral("5")).toDouble();
  const int perSecond = environmentOr("QUORVANE_SOAK_PER_SECOND", QStringLiteral("60")).toInt();
  StandInPanel panel(environmentOr("QUORVANE_BENCH_PANEL_PORT", QStringLiteral("18480")));
  XvfbServer server;
  if (!panel.running() || !server.start()) {
    std::printf("the stand-in panel or Xvfb did not start\n");
    return 1;
  }
  AppProcess app(executable, server.display());
  app.writePreferences(storedSession());
  app.writeCoreScenario(streamScenario(perSecond));
  QElapsedTimer clock;
  clock.start();
  WindowPaintWatch window(server.display(), clock);
  app.start();
  while (!window.mapped() && clock.elapsed() < 20000) {
    QThread::msleep(50);
    window.readEvents();
  }
  // The notice opens shortly after the home route and the check-in once it is closed: close,
  // then "Later".
  QThread::msleep(4000);
  window.click(628, 433);
  QThread::msleep(1500);
  window.click(293, 414);
  std::vector<std::pair<double, double>> afterWarmUp;
  double next = 0;
  while (clock.elapsed() < qint64(minutes * 60000) && app.running()) {
    QThread::msleep(200);
    app.output();  // keeps the pipe drained
    const double at = double(clock.elapsed()) / 60000;
    if (at < next) continue;
    next += 0.5;
    const double resident = app.residentMegabytes();
    std::printf("%6.1f min  %7.1f MB\n", at, resident);
    std::fflush(stdout);
    if (at >= warmUp) afterWarmUp.emplace_back(at, resident);
  }
  if (!app.running()) {
    std::printf("the app stopped\n");
    return 1;
  }
  app.terminate();
  if (afterWarmUp.empty()) return 0;
  const auto [low, high] =
      std::minmax_element(afterWarmUp.begin(), afterWarmUp.end(),
                          [](const auto& a, const auto& b) { return a.second < b.second; });
  std::printf(
      "after %.0f min of warm-up: lowest %.1f MB, highest %.1f MB (range %.1f MB), drift "
      "%+.3f MB/min\n",
      warmUp, low->second, high->second, high->second - low->second, slopePerMinute(afterWarmUp));
  return 0;
}
