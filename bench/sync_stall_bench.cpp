// The assembled app of the test build (the host's window, the App library, the stand-in core) on
// an X display of its own, signed in, while the account's subscription of 10,000 proxies is
// synced: it comes from the stand-in panel 1.5 s after the app asked, so the two sign-in popups
// (notice and check-in) are open while the profile is downloaded, set up and its groups read
// back. A heartbeat on the UI thread measures the longest slice in which it could not run
// anything else; every slice over 16 ms is a dropped frame and is listed with the UI thread's
// own work in it, which tells work from waiting for a core on a loaded machine.
//
//   scripts/with-keyring build/test/keyring build/test/bench/sync_stall
//
// QUORVANE_BENCH_PANEL_PORT: the port of this build's configuration sources (default 18480).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <vector>

#include "app_delegate.h"
#include "app_process.h"
#include "base/json.h"
#include "large_profile.h"
#include "main_app_window.h"
#include "shell/app_main.h"
#include "xvfb_server.h"

namespace {

constexpr int kHeartbeatMs = 1;
constexpr qint64 kDroppedFrameNs = 16'000'000;

// The panel's answer for the subscription address: the large profile, late.
QByteArray panelScript() {
  const Json rule{{"method", "GET"},
                  {"path", "/subscription.yaml"},
                  {"status", 200},
                  {"delay", 1.5},
                  {"headers", {{"Content-Type", "text/yaml"}}},
                  {"body", largeProfileYaml().toStdString()}};
  return QByteArray::fromStdString(Json::array({rule}).dump());
}

QString coreLogPath(const QTemporaryDir& home) { return home.filePath(QStringLiteral("core.log")); }

// The set-up of the synced profile and the groups read after it.
bool syncSetUp(const QString& coreLog) {
  QFile log(coreLog);
  if (!log.open(QIODevice::ReadOnly)) return false;
  const QByteArray actions = log.readAll();
  const qsizetype profile = actions.indexOf("999999.yaml");
  return profile >= 0 && actions.indexOf("\"getProxies\"", profile) >= 0;
}

qint64 threadCpuNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// A slice over a frame between two heartbeats: when it ended, how long it was, and how much of
// it the UI thread spent working (the rest it waited for a core on a loaded machine).
struct Slice {
  qint64 endedNs;
  qint64 lengthNs;
  qint64 workNs;
};

class Heartbeat {
 public:
  Heartbeat() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(kHeartbeatMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      const qint64 now = clock_.nsecsElapsed();
      const qint64 cpu = threadCpuNanoseconds();
      if (now - last_ > kDroppedFrameNs) slices_.push_back({now, now - last_, cpu - lastCpu_});
      longest_ = std::max(longest_, now - last_);
      longestWork_ = std::max(longestWork_, cpu - lastCpu_);
      last_ = now;
      lastCpu_ = cpu;
    });
    clock_.start();
    lastCpu_ = threadCpuNanoseconds();
    timer_.start();
  }
  void stop() { timer_.stop(); }
  qint64 longestNs() const { return longest_; }
  // When it started on the monotonic clock, to match the slices with a profiler's samples.
  double startedAtSeconds() const { return double(clock_.msecsSinceReference()) / 1000; }
  qint64 longestWorkNs() const { return longestWork_; }
  const std::vector<Slice>& slices() const { return slices_; }

 private:
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 last_ = 0;
  qint64 lastCpu_ = 0;
  qint64 longest_ = 0;
  qint64 longestWork_ = 0;
  std::vector<Slice> slices_;
};

}  // namespace

int main(int argc, char** argv) {
  XvfbServer server;
  QTemporaryDir home;
  if (!server.start() || !home.isValid()) {
    std::printf("Xvfb did not start\n");
    return 1;
  }
  qputenv("DISPLAY", server.display());
  qputenv("QT_QPA_PLATFORM", "xcb");
  qputenv("HOME", home.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
  qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
  qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toUtf8());
  qputenv("QUORVANE_FAKE_CORE_LOG", coreLogPath(home).toUtf8());
  const QString support = home.filePath(QStringLiteral("data/Quorvane/Quorvane"));
  QDir().mkpath(support);
  QFile preferences(support + QStringLiteral("/preferences.json"));
  if (preferences.open(QIODevice::WriteOnly)) preferences.write(R"({"auth_token": "demo-token"})");
  preferences.close();

  prepareAppProcess();
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quorvane"));
  QApplication::setOrganizationName(QStringLiteral("Quorvane"));
  StandInPanel panel(environmentOr("QUORVANE_BENCH_PANEL_PORT", QStringLiteral("18480")),
                     panelScript());
  if (!panel.running()) {
    std::printf("the stand-in panel did not start\n");
    return 1;
  }
  AppDelegate delegate;
  Heartbeat heartbeat;
  MainAppWindow window;
  QElapsedTimer clock;
  clock.start();
  bool synced = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (!synced && syncSetUp(coreLogPath(home))) {
      synced = true;
      std::printf("sync set up after %.1f s\n", double(clock.elapsed()) / 1000);
      // The groups and the views that show them follow the set-up.
      QTimer::singleShot(5000, &application, [&] { QApplication::exit(0); });
    }
    if (clock.elapsed() > 60000) QApplication::exit(1);
  });
  watch.start(100);
  const int result = QApplication::exec();
  heartbeat.stop();
  std::printf("%s; longest UI-thread slice %.1f ms, longest UI-thread work in a slice %.1f ms\n",
              result == 0 ? "synced" : "no sync within 60 s", double(heartbeat.longestNs()) / 1e6,
              double(heartbeat.longestWorkNs()) / 1e6);
  std::printf("heartbeat started at %.3f s of the monotonic clock\n", heartbeat.startedAtSeconds());
  for (const Slice& slice : heartbeat.slices())
    std::printf("  slice of %6.1f ms (%5.1f ms of work) ending at %6.2f s\n",
                double(slice.lengthNs) / 1e6, double(slice.workNs) / 1e6,
                double(slice.endedNs) / 1e9);
  std::fflush(stdout);
  // The exit sequence ends the process.
  return result;
}
