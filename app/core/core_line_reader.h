#pragma once

#include <QByteArray>
#include <QList>

// Splits the core's byte stream into lines at a line feed, a carriage return or both; empty
// lines are skipped. A line may arrive in any number of chunks.
class CoreLineReader {
 public:
  QList<QByteArray> feed(QByteArrayView chunk);

 private:
  QByteArray partial_;
};
