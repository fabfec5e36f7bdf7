/*
 * Lets a later launch pass a one-line request to the running copy over a local socket. The
 * constructor starts listening, accept() checks who connects and waits for a whole line, and
 * askRunningCopyToShow() is the client half, which retries until its deadline. Both halves build
 * the path from the support directory, so they must be given the same one.
 */
#include "shell/activation_channel.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QThread>

#include "base/app_logger.h"

namespace {

// A request is one short line; anything longer is not ours.
constexpr qint64 kLongestRequest = 64;

QString socketPath(const QString& supportPath) {
  return QDir(supportPath).filePath(QString::fromLatin1(ActivationChannel::kFileName));
}

bool isSameUser(const QLocalSocket& socket) {
  ucred peer{};
  socklen_t length = sizeof peer;
  return ::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &length) ==
             0 &&
         peer.uid == ::getuid();
}

}  // namespace

ActivationChannel::ActivationChannel(const QString& supportPath, std::function<void()> onShow,
                                     QObject* parent)
    : QObject(parent), onShow_(std::move(onShow)) {
  const QString path = socketPath(supportPath);
  // A socket file left behind by a crash would make listen() fail because the address is taken.
  QLocalServer::removeServer(path);
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, &ActivationChannel::accept);
  if (!server_.listen(path))
    appLog(QStringLiteral("activation channel: ") + server_.errorString(), LogLevel::warning);
}

void ActivationChannel::accept() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    // Connected before the user check, so that the abort() below frees the socket too.
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!isSameUser(*socket)) {
      socket->abort();
      continue;
    }
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      if (!socket->canReadLine()) {
        // Without a newline the rest may still arrive; past 64 bytes the peer is dropped.
        if (socket->bytesAvailable() > kLongestRequest) socket->abort();
        return;
      }
      const QByteArray request = socket->readLine(kLongestRequest);
      socket->disconnectFromServer();
      if (request == kShowRequest && onShow_) onShow_();
    });
  }
}

bool ActivationChannel::askRunningCopyToShow(const QString& supportPath,
                                             std::chrono::milliseconds wait) {
  const QString path = socketPath(supportPath);
  const QDeadlineTimer deadline(wait);
  while (true) {
    QLocalSocket socket;
    socket.connectToServer(path);
    if (socket.waitForConnected(int(deadline.remainingTime()))) {
      socket.write(kShowRequest);
      const bool sent = socket.waitForBytesWritten(int(deadline.remainingTime()));
      socket.disconnectFromServer();
      return sent;
    }
    // The running copy may hold the lock and not listen yet.
    if (deadline.hasExpired()) return false;
    // A refused connection fails at once, so this pause keeps the loop from spinning: at most
    // about 40 tries in the default two seconds.
    QThread::msleep(50);
  }
}
