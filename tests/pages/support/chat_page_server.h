#pragma once

#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

// Serves the imitation chat pages of tests/data/chat over loopback HTTP: "/x" answers x.html
// (or the file x itself when it has an extension). Every request target is kept.
class ChatPageServer : public QObject {
 public:
  ChatPageServer();

  // The address of a path on 127.0.0.1; `otherOrigin` gives it on localhost, another origin.
  QUrl url(const QString& pathAndQuery, bool otherOrigin = false) const;
  const QStringList& requests() const { return requests_; }

 private:
  void answer(QTcpSocket* socket);

  QTcpServer server_;
  QStringList requests_;
};
