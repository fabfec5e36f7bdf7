/*
 * Serves canned HTTP replies to tests, including slow and unfinished ones. A test fills routes,
 * asks url() for an address and later inspects heads. Each connection collects bytes until the
 * blank line that ends a request head, looks up the path and writes the reply; everything runs in
 * the event loop of the server's thread, so that loop must be running.
 */
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <chrono>
#include <memory>

struct Route {
  int status = 200;
  // Written out as it stands, so each header line here must end with its own \r\n.
  QByteArray headers;
  QByteArray body;
  bool stall = false;  // sends the head and part of the body, then nothing
  // When set, the body goes out one byte at a time at this interval.
  std::chrono::milliseconds trickle{0};
};

// A one-request-per-connection HTTP server on loopback answering from a table of paths; it
// remembers the request heads it read.
class TinyServer : public QTcpServer {
 public:
  // Without a port argument the system picks a free one, which url() reads back through
  // serverPort().
  TinyServer() { listen(QHostAddress::Any); }

  QString url(const QString& host, const QByteArray& path) const {
    return QStringLiteral("http://%1:%2%3").arg(host).arg(serverPort()).arg(QString(path));
  }

  QMap<QByteArray, Route> routes;
  QList<QByteArray> heads;

 protected:
  void incomingConnection(qintptr descriptor) override {
    auto* socket = new QTcpSocket(this);
    socket->setSocketDescriptor(descriptor);
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
      // A head may arrive in several pieces, so they are gathered per socket until the blank line
      // shows up.
      QByteArray& pending = buffers_[socket];
      pending += socket->readAll();
      const qsizetype end = pending.indexOf("\r\n\r\n");
      if (end < 0) return;
      const QByteArray head = pending.left(end);
      heads.append(head);
      QByteArray target = head.split(' ').value(1);
      if (target.startsWith("http://")) target = target.mid(target.indexOf('/', 7));
      const Route route = routes.value(target, Route{404, {}, "missing"});
      const QByteArray length =
          QByteArray::number(route.stall ? route.body.size() * 2 : route.body.size());
      socket->write("HTTP/1.1 " + QByteArray::number(route.status) + " X\r\nContent-Length: " +
                    length + "\r\nConnection: close\r\n" + route.headers + "\r\n");
      if (route.trickle > std::chrono::milliseconds(0)) return trickle(socket, route);
      socket->write(route.body);
      if (!route.stall) socket->disconnectFromHost();
    });
  }

 private:
  static void trickle(QTcpSocket* socket, const Route& route) {
    auto* timer = new QTimer(socket);
    auto sent = std::make_shared<qsizetype>(0);
    // The body is captured by copy because the caller's route is gone when the timer fires. The
    // connection closes one tick after the last byte: 3 bytes at 10 ms go out at about 10, 20 and
    // 30 ms, and the close follows at 40.
    connect(timer, &QTimer::timeout, socket, [socket, timer, sent, body = route.body] {
      if (*sent == body.size()) {
        timer->stop();
        socket->disconnectFromHost();
        return;
      }
      socket->write(body.mid((*sent)++, 1));
    });
    timer->start(route.trickle);
  }

  QHash<QTcpSocket*, QByteArray> buffers_;
};
