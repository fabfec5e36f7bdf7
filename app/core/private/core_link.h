#pragma once

#include <QByteArray>
#include <QLocalSocket>
#include <QObject>
#include <chrono>

#include "core/core_line_reader.h"

// One connection of the core: reads its lines until the core's end closes, writes request
// lines.
class CoreLink : public QObject {
  Q_OBJECT

 public:
  CoreLink(QLocalSocket* socket, QObject* parent);

  void writeLine(const QByteArray& line);
  // Ends the app's side; the core's lines are still read until its end closes too, for at most
  // the grace.
  void close(std::chrono::milliseconds grace);

 signals:
  void lineReceived(QByteArrayList line);
  void ended();

 private:
  void readAvailable();
  void finish();

  QLocalSocket* socket_;
  CoreLineReader reader_;
  bool closing_ = false;
  bool ended_ = false;
};
