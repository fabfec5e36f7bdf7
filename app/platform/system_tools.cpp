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
    const QString name = program.section(u'/', -1);
    const QString found = QStandardPaths::findExecutable(name, {toolsDirectory_});
    if (!found.isEmpty()) return found;
  }
  if (program.contains(u'/')) return program;
  return QStandardPaths::findExecutable(program);
}

QCoro::Task<ToolResult> SystemTools::run(QString program, QStringList arguments,
                                         std::chrono::milliseconds timeout) const {
  ToolResult result;
  const QString path = resolve(program);
  // A missing tool would otherwise be waited for until the start time-out.
  if (path.isEmpty() || !QFileInfo(path).isExecutable()) co_return result;

  QProcess process;
  process.setProgram(path);
  process.setArguments(arguments);
  process.setStandardInputFile(QProcess::nullDevice());
  auto coro = qCoro(process);
  if (!co_await coro.start(QIODevice::ReadOnly, timeout)) co_return result;
  result.started = true;
  if (!co_await coro.waitForFinished(timeout)) {
    result.timedOut = true;
    process.kill();
    co_await coro.waitForFinished(1s);
  }
  result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  result.standardOutput = process.readAllStandardOutput();
  result.standardError = process.readAllStandardError();
  co_return result;
}
