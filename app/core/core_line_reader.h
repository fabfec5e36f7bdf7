#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QList>

// Splits the core's byte stream into lines at a line feed, a carriage return or both; empty
// lines are skipped. A line may arrive in any number of chunks and is handed out as the pieces
// it came in, so that a large line is joined on the worker that decodes it, not here.
class CoreLineReader {
 public:
  QList<QByteArrayList> feed(const QByteArray& chunk);

 private:
  QByteArrayList partial_;
};
