#include "app_process.h"

#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QTcpSocket>
#include <QThread>
#include <algorithm>

QString environmentOr(const char* name, const QString& fallback) {
  const QString value = qEnvironmentVariable(name);
  // A variable that is set but empty counts as unset.
  return value.isEmpty() ? fallback : value;
}

AppProcess::AppProcess(QString executable, QByteArray display)
    : executable_(std::move(executable)), display_(std::move(display)) {}

AppProcess::~AppProcess() {
  if (process_.state() == QProcess::NotRunning) return;
  // The process must be gone before the temporary home is removed along with the members.
  process_.kill();
  process_.waitForFinished();
}

QString AppProcess::supportPath() const {
  // The "/data" part has to match the XDG_DATA_HOME that start() sets.
  return home_.path() + QStringLiteral("/data/Quorvane/Quorvane");
}

void AppProcess::writePreferences(const QByteArray& json) {
  // The temporary home starts out empty, so the directories have to be made first.
  QDir().mkpath(supportPath());
  QFile preferences(supportPath() + QStringLiteral("/preferences.json"));
  if (preferences.open(QIODevice::WriteOnly)) preferences.write(json);
}

void AppProcess::writeCoreScenario(const QByteArray& json) {
  QFile scenario(home_.filePath(QStringLiteral("core-scenario.json")));
  if (scenario.open(QIODevice::WriteOnly)) scenario.write(json);
}

void AppProcess::start() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "xcb");
  environment.insert("DISPLAY", QString::fromLatin1(display_));
  environment.insert("HOME", home_.path());
  environment.insert("XDG_CONFIG_HOME", home_.path() + "/config");
  environment.insert("XDG_DATA_HOME", home_.path() + "/data");
  environment.insert("XDG_CACHE_HOME", home_.path() + "/cache");
  environment.insert("QUORVANE_FAKE_CORE_LOG", home_.filePath(QStringLiteral("core.log")));
  // The variable is set on the strength of the file, so writeCoreScenario() has to come before
  // start().
  if (QFile::exists(home_.filePath(QStringLiteral("core-scenario.json"))))
    environment.insert("QUORVANE_FAKE_CORE_SCENARIO",
                       home_.filePath(QStringLiteral("core-scenario.json")));
  if (::geteuid() == 0) environment.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
  process_.setProcessEnvironment(environment);
  process_.start(executable_, {});
  process_.waitForStarted();
}

double AppProcess::residentMegabytes() const {
  QFile status(QStringLiteral("/proc/%1/status").arg(process_.processId()));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  // The kernel gives this figure in kB: "VmRSS:  204800 kB" loses its six-character label, leaves
  // 204800 and returns 200. Without such a line the result is 0.
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:"))
      return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
  return 0;
}

QList<QPair<QString, double>> AppProcess::residentByMapping() const {
  QFile smaps(QStringLiteral("/proc/%1/smaps").arg(process_.processId()));
  if (!smaps.open(QIODevice::ReadOnly)) return {};
  QMap<QString, qint64> kilobytes;
  QString mapping;
  for (const QByteArray& line : smaps.readAll().split('\n')) {
    // Runs of spaces collapse, so a header such as "7f10-7f20 r-xp 0 08:01 42 /usr/lib/libfoo.so"
    // splits into six fields and names the mapping "libfoo.so"; with five fields it is "[anon]".
    // The detail lines that follow belong to that name until the next header.
    const QList<QByteArray> fields = line.simplified().split(' ');
    if (fields.size() >= 5 && fields[0].contains('-') && !fields[0].endsWith(':')) {
      // "start-end perms offset device inode [path]"
      mapping = fields.size() > 5 ? QString::fromUtf8(fields[5]).section(u'/', -1)
                                  : QStringLiteral("[anon]");
    } else if (fields.size() >= 2 && fields[0] == "Rss:") {
      // A file is usually mapped in several segments, which add up under one name: 512 kB and 1536
      // kB make 2048, reported as 2 MB.
      kilobytes[mapping] += fields[1].toLongLong();
    }
  }
  QList<QPair<QString, double>> sizes;
  for (auto it = kilobytes.cbegin(); it != kilobytes.cend(); ++it)
    sizes.append({it.key(), double(it.value()) / 1024});
  std::sort(sizes.begin(), sizes.end(),
            [](const auto& a, const auto& b) { return a.second > b.second; });
  return sizes;
}

const QByteArray& AppProcess::output() {
  // A zero timeout lets QProcess take in what is already in the pipe, which no event loop may have
  // done.
  process_.waitForReadyRead(0);
  output_ += process_.readAllStandardOutput();
  return output_;
}

qint64 AppProcess::terminate() {
  // -1 also stands for a process that was not running to begin with.
  if (process_.state() != QProcess::Running) return -1;
  QElapsedTimer clock;
  clock.start();
  ::kill(pid_t(process_.processId()), SIGTERM);
  // The app has ten seconds to shut down by itself; after that it is killed and the time is not
  // reported.
  if (process_.waitForFinished(10000)) return clock.elapsed();
  process_.kill();
  process_.waitForFinished();
  return -1;
}

namespace {

bool listening(const QString& port) {
  QTcpSocket probe;
  // A successful connection is the whole test; the probe socket closes when the function returns.
  probe.connectToHost(QStringLiteral("127.0.0.1"), quint16(port.toUInt()));
  return probe.waitForConnected(500);
}

}  // namespace

StandInPanel::StandInPanel(const QString& port, const QByteArray& script) {
  // One already serving the port (another bench's, started by hand) is used as it is.
  if (listening(port)) {
    shared_ = true;
    sendScript(port, script);
    return;
  }
  // Errors go straight to the bench's own error channel, while standard output stays readable for
  // the start-up line awaited below.
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process_.start(QStringLiteral("python3"),
                 {QStringLiteral(QUORVANE_FAKE_PANEL), QStringLiteral("--port"), port});
  process_.waitForStarted();
  QElapsedTimer clock;
  clock.start();
  // Waits in steps of at most 100 ms for the line that contains "PORT"; after ten seconds the
  // constructor goes on without it.
  while (!process_.readAllStandardOutput().contains("PORT") && clock.elapsed() < 10000)
    process_.waitForReadyRead(100);
  sendScript(port, script);
}

void StandInPanel::sendScript(const QString& port, const QByteArray& script) {
  // An empty script sends no request, so whatever rules the panel has stay as they are.
  if (script.isEmpty()) return;
  QTcpSocket control;
  control.connectToHost(QStringLiteral("127.0.0.1"), quint16(port.toUInt()));
  if (!control.waitForConnected(5000)) return;
  // The request is written by hand; Content-Length counts the bytes of the script, which follows
  // the blank line.
  control.write(
      "POST /__control/script HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
      "application/json\r\nConnection: close\r\nContent-Length: " +
      QByteArray::number(script.size()) + "\r\n\r\n" + script);
  control.waitForBytesWritten(5000);
  // Holds the caller until the end of the response headers shows up in a read, or five seconds
  // pass with no data.
  while (control.waitForReadyRead(5000) && !control.readAll().contains("\r\n\r\n")) {
  }
}

StandInPanel::~StandInPanel() {
  // A shared panel belongs to someone else and is left running.
  if (shared_) return;
  process_.terminate();
  process_.waitForFinished(5000);
}

// There is no child process to ask about a shared panel, so it counts as running.
bool StandInPanel::running() const { return shared_ || process_.state() == QProcess::Running; }
