#include <benchmark/benchmark.h>
#include <signal.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "qt_benchmarks.h"

namespace {

// Resident memory of a process in MB, from /proc.
double residentMegabytes(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:"))
      return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
  return 0;
}

// Waits until the app's output holds the text; false after the time-out.
bool waitForOutput(QProcess& app, const QByteArray& text, QByteArray& output, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (!output.contains(text) && clock.elapsed() < timeoutMs) {
    app.waitForReadyRead(50);
    output += app.readAllStandardOutput();
  }
  return output.contains(text);
}

// The executable started offscreen with a stored session (the home route at start): time to the
// home route, resident memory 5 s later, and time from SIGTERM to exit.
void BM_StartToHomeAndExit(benchmark::State& state) {
  double firstFrame = 0;
  double resident = 0;
  double exitTime = 0;
  for (auto _ : state) {
    QTemporaryDir home;
    const QString support = home.path() + QStringLiteral("/data/Quorvane/Quorvane");
    QDir().mkpath(support);
    QFile preferences(support + QStringLiteral("/preferences.json"));
    preferences.open(QIODevice::WriteOnly);
    preferences.write(R"({"auth_token": "demo-token"})");
    preferences.close();

    QProcess app;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("HOME", home.path());
    environment.insert("XDG_CONFIG_HOME", home.path() + "/config");
    environment.insert("XDG_DATA_HOME", home.path() + "/data");
    environment.insert("XDG_CACHE_HOME", home.path() + "/cache");
    app.setProcessEnvironment(environment);
    QByteArray output;
    QElapsedTimer clock;
    clock.start();
    app.start(QStringLiteral(QUORVANE_EXECUTABLE), {});
    if (!waitForOutput(app, "[APP] route /home", output, 20000)) {
      state.SkipWithError("the home route never showed");
      app.kill();
      app.waitForFinished();
      return;
    }
    firstFrame += double(clock.elapsed());
    QThread::sleep(5);
    resident += residentMegabytes(app.processId());
    clock.restart();
    ::kill(pid_t(app.processId()), SIGTERM);
    app.waitForFinished(10000);
    exitTime += double(clock.elapsed());
  }
  const double runs = double(state.iterations());
  state.counters["home_route_ms"] = firstFrame / runs;
  state.counters["resident_MB"] = resident / runs;
  state.counters["exit_ms"] = exitTime / runs;
}
BENCHMARK(BM_StartToHomeAndExit)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return runQtBenchmarks(argc, argv); }
