#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// The executable as a user runs it: a home of its own, the xcb platform on the given X display
// and, for the stand-in core it starts, an action log and a scenario in that home. Run by root,
// the web engine goes without its sandbox.
class AppProcess {
 public:
  AppProcess(QString executable, QByteArray display);
  ~AppProcess();

  QString supportPath() const;
  void writePreferences(const QByteArray& json);
  // The stand-in core's scenario (testing/fake-core/scenario.h).
  void writeCoreScenario(const QByteArray& json);
  void start();
  bool running() const { return process_.state() == QProcess::Running; }
  qint64 pid() const { return process_.processId(); }
  // Resident memory now, in MB.
  double residentMegabytes() const;
  // Resident memory now by what is mapped (a file's name, "[heap]", "[anon]", ...), in MB, the
  // largest first.
  QList<QPair<QString, double>> residentByMapping() const;
  // Everything the app wrote to its output so far; reads what arrived without waiting.
  const QByteArray& output();
  // SIGTERM, then the milliseconds until it exited (-1: it had to be killed).
  qint64 terminate();

 private:
  QString executable_;
  QByteArray display_;
  QTemporaryDir home_;
  QProcess process_;
  QByteArray output_;
};

// The stand-in panel on the port the executable's configuration sources name, for as long as
// this lives, or the one that already serves that port; `script` (rules of its
// /__control/script) is sent once it listens.
class StandInPanel {
 public:
  explicit StandInPanel(const QString& port, const QByteArray& script = {});
  ~StandInPanel();
  bool running() const;

 private:
  void sendScript(const QString& port, const QByteArray& script);

  QProcess process_;
  bool shared_ = false;
};

// The value of the environment variable, else the fallback.
QString environmentOr(const char* name, const QString& fallback);
