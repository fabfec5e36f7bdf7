/*
 * Serves the chat test pages from a directory over local HTTP and records each requested target. A
 * connection gets one answer, built from the request line alone, and is then closed.
 */
#include "chat_page_server.h"

#include <QFile>
#include <QTcpSocket>

ChatPageServer::ChatPageServer() {
  // No port is given, so the system picks a free one, which url() reads back.
  server_.listen(QHostAddress::LocalHost);
  connect(&server_, &QTcpServer::newConnection, this, [this] {
    while (auto* socket = server_.nextPendingConnection()) {
      connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
      connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
  });
}

// Both host names reach this server, but a browser treats them as different origins.
QUrl ChatPageServer::url(const QString& pathAndQuery, bool otherOrigin) const {
  return QUrl(QStringLiteral("http://%1:%2%3")
                  .arg(otherOrigin ? QStringLiteral("localhost") : QStringLiteral("127.0.0.1"))
                  .arg(server_.serverPort())
                  .arg(pathAndQuery));
}

void ChatPageServer::answer(QTcpSocket* socket) {
  // The request line may arrive in pieces; a later readyRead tries again.
  if (!socket->canReadLine()) return;
  const QList<QByteArray> line = socket->readLine().trimmed().split(' ');
  const QString target = line.size() > 1 ? QString::fromUtf8(line.at(1)) : QString();
  requests_.append(target);
  // "/page?x=1" becomes page.html, while requests_ keeps the query.
  QString name = QUrl(target).path().mid(1);
  if (!name.contains(QLatin1Char('.'))) name += QStringLiteral(".html");
  QFile file(QStringLiteral(QUORVANE_CHAT_PAGES) + QLatin1Char('/') + name);
  const bool found = !name.contains(QLatin1String("..")) && file.open(QIODevice::ReadOnly);
  const QByteArray body = found ? file.readAll() : QByteArray("not found");
  const QByteArray type = name.endsWith(QLatin1String(".js")) ? "text/javascript" : "text/html";
  socket->write(QByteArray(found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") +
                "Content-Type: " + type + "; charset=utf-8\r\nContent-Length: " +
                QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
  // Closes only after the pending bytes are written.
  socket->disconnectFromHost();
}
