#pragma once

#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include "platform/system_tools.h"

// The stand-in system tools for one test: a fixture directory of answers and the log of the
// calls made, with a SystemTools pointed at them.
class FakeTools {
 public:
  struct Call {
    QString tool;
    QStringList args;
    bool operator==(const Call&) const = default;
  };

  FakeTools();
  ~FakeTools();

  // Answers of a tool: a JSON list of {"match": ..., "stdout": ..., "exit": ...} rules.
  void setAnswers(const QString& tool, const QByteArray& rulesJson);
  QList<Call> calls() const;
  void clearCalls();

  SystemTools& tools() { return tools_; }

 private:
  QTemporaryDir dir_;
  SystemTools tools_;
};
