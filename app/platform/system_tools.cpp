/*
 * Finds a tool's path and runs it as a child process in a coroutine, so the event loop goes on
 * during the waits. Both the availability check and the run go through resolve, so they follow the
 * same lookup. Failures are told through the fields of ToolResult, filled in as far as the process
 * got.
 */
#include "platform/system_tools.h"

#include <QCoroProcess>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

SystemTools& SystemTools::instance() {
  static SystemTools tools;
  return tools;
}

QString SystemTools::resolve(const QString& program) const {
  if (!toolsDirectory_.isEmpty()) {
    // "/usr/bin/tool" is looked up as "tool"; when the directory lacks it, the program is resolved
    // as given.
    const QString name = program.section(u'/', -1);
    const QString found = QStandardPaths::findExecutable(name, {toolsDirectory_});
    if (!found.isEmpty()) return found;
  }
  // Returned without checking that the file exists; isAvailable does that.
  if (program.contains(u'/')) return program;
  return QStandardPaths::findExecutable(program);
}

bool SystemTools::isAvailable(const QString& program) const {
  const QString path = resolve(program);
  return !path.isEmpty() && QFileInfo(path).isExecutable();
}

// The parameters are taken by value because the coroutine uses them after it may have been
// suspended.
QCoro::Task<ToolResult> SystemTools::run(QString program, QStringList arguments,
                                         std::chrono::milliseconds timeout,
                                         QHash<QString, QString> environment) const {
  ToolResult result;
  // A missing tool would otherwise be waited for until the start time-out.
  if (!isAvailable(program)) co_return result;

  QProcess process;
  process.setProgram(resolve(program));
  process.setArguments(arguments);
  if (!environment.isEmpty()) {
    // Setting an environment replaces the inherited one, so the app's variables are copied first.
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (auto it = environment.constBegin(); it != environment.constEnd(); ++it)
      variables.insert(it.key(), it.value());
    process.setProcessEnvironment(variables);
  }
  // A tool that reads its input gets end of file at once and does not wait.
  process.setStandardInputFile(QProcess::nullDevice());
  auto coro = qCoro(process);
  // The time-out applies to the start and again to the finish, so a run can take about twice as
  // long, plus the second after a kill.
  if (!co_await coro.start(QIODevice::ReadOnly, timeout)) co_return result;
  result.started = true;
  if (!co_await coro.waitForFinished(timeout)) {
    result.timedOut = true;
    process.kill();
    co_await coro.waitForFinished(1s);
  }
  // A process that crashed or was killed has no meaningful exit code and gives -1.
  result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  result.standardOutput = process.readAllStandardOutput();
  result.standardError = process.readAllStandardError();
  co_return result;
}
