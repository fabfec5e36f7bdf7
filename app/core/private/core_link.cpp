/*
 * Wraps a socket: incoming chunks become lines through reader_ and leave as lineReceived, until
 * finish() emits ended(). A disconnect, an error that closed the socket and the grace timer lead
 * to finish(), and ended_ lets just the first through.
 */
#include "core/private/core_link.h"

#include <sys/socket.h>
#include <QTimer>

CoreLink::CoreLink(QLocalSocket* socket, QObject* parent) : QObject(parent), socket_(socket) {
  socket_->setParent(this);
  // Small reads keep each turn of the UI loop short while a large reply streams in.
  socket_->setReadBufferSize(64 * 1024);
  connect(socket_, &QLocalSocket::readyRead, this, &CoreLink::readAvailable);
  connect(socket_, &QLocalSocket::disconnected, this, &CoreLink::finish);
  connect(socket_, &QLocalSocket::errorOccurred, this, [this](QLocalSocket::LocalSocketError) {
    if (socket_->state() != QLocalSocket::ConnectedState) finish();
  });
  if (socket_->bytesAvailable() > 0) readAvailable();
}

void CoreLink::writeLine(const QByteArray& line) {
  if (closing_ || ended_) return;
  socket_->write(line);
  socket_->write("\n", 1);
}

void CoreLink::close(std::chrono::milliseconds grace) {
  if (closing_ || ended_) return;
  closing_ = true;
  // Buffered lines have to go out first, since nothing can be written after SHUT_WR.
  socket_->flush();
  ::shutdown(int(socket_->socketDescriptor()), SHUT_WR);
  QTimer::singleShot(grace, this, [this] {
    socket_->abort();
    finish();
  });
}

void CoreLink::readAvailable() {
  const QByteArray chunk = socket_->readAll();
  for (QByteArrayList& line : reader_.feed(chunk)) emit lineReceived(std::move(line));
}

void CoreLink::finish() {
  if (ended_) return;
  // Lines still in the socket's buffer are delivered before ended().
  if (socket_->bytesAvailable() > 0) readAvailable();
  ended_ = true;
  emit ended();
}
