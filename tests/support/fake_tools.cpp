#include "fake_tools.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

FakeTools::FakeTools() {
  qputenv("QUORVANE_FAKE_TOOLS_LOG", dir_.filePath(QStringLiteral("calls.jsonl")).toUtf8());
  qputenv("QUORVANE_FAKE_TOOLS_FIXTURES", dir_.path().toUtf8());
  tools_.setToolsDirectory(QStringLiteral(QUORVANE_SOURCE_DIR "/testing/fake-tools"));
}

FakeTools::~FakeTools() {
  qunsetenv("QUORVANE_FAKE_TOOLS_LOG");
  qunsetenv("QUORVANE_FAKE_TOOLS_FIXTURES");
}

void FakeTools::setAnswers(const QString& tool, const QByteArray& rulesJson) {
  QFile file(dir_.filePath(tool + QStringLiteral(".json")));
  if (file.open(QIODevice::WriteOnly)) file.write(rulesJson);
}

QList<FakeTools::Call> FakeTools::calls() const {
  QList<Call> calls;
  QFile file(dir_.filePath(QStringLiteral("calls.jsonl")));
  // Without a log file the list is empty, as after clearCalls().
  if (!file.open(QIODevice::ReadOnly)) return calls;
  // Each line is one JSON object; the piece after the last newline is empty and skipped.
  for (const QByteArray& line : file.readAll().split('\n')) {
    if (line.isEmpty()) continue;
    const QJsonObject object = QJsonDocument::fromJson(line).object();
    QStringList args;
    for (const QJsonValue& arg : object.value(QStringLiteral("args")).toArray())
      args.append(arg.toString());
    calls.append({object.value(QStringLiteral("tool")).toString(), args});
  }
  return calls;
}

void FakeTools::clearCalls() { QFile::remove(dir_.filePath(QStringLiteral("calls.jsonl"))); }
