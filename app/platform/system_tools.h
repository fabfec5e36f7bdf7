#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QHash>
#include <QString>
#include <QStringList>
#include <chrono>

using namespace std::chrono_literals;

struct ToolResult {
  bool started = false;  // false when the program could not be run at all
  bool timedOut = false;
  int exitCode = -1;
  QByteArray standardOutput;
  QByteArray standardError;

  bool succeeded() const { return started && !timedOut && exitCode == 0; }
};

// Runs the system tools with argument lists, never through a shell. One object for the app;
// tests point it at the stand-in tools with setToolsDirectory.
class SystemTools {
 public:
  static constexpr std::chrono::milliseconds kDefaultTimeout = 30s;

  static SystemTools& instance();

  // Programs are looked up by file name in this directory first (tools given by absolute path
  // too), then as given: an absolute path as it is, a bare name on PATH.
  void setToolsDirectory(const QString& directory) { toolsDirectory_ = directory; }
  QString resolve(const QString& program) const;
  // Whether the program resolves to an executable file.
  bool isAvailable(const QString& program) const;

  // The environment is the app's, with the given variables set on top.
  QCoro::Task<ToolResult> run(QString program, QStringList arguments,
                              std::chrono::milliseconds timeout = kDefaultTimeout,
                              QHash<QString, QString> environment = {}) const;

 private:
  QString toolsDirectory_;
};
