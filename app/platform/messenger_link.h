#pragma once

#include <QHash>
#include <QObject>

#include "platform/binary_messenger.h"

// The engine's messenger, both ways: what the host's end sends reaches the handler that the
// app's end installed under the channel's name, and the other way round. Messages and replies
// are delivered from the event loop, never inside the sender's call; a message to a channel
// without a handler gets the empty reply. Nothing is delivered once the link is gone.
class MessengerLink : public QObject {
 public:
  explicit MessengerLink(QObject* parent = nullptr);

  BinaryMessenger& host() { return host_; }
  BinaryMessenger& app() { return app_; }

 private:
  class End : public BinaryMessenger {
   public:
    End(MessengerLink& link, End& peer) : link_(link), peer_(peer) {}

    void send(const QString& channel, const QByteArray& message, BinaryReply reply) override;
    void setMessageHandler(const QString& channel, BinaryMessageHandler handler) override;

   private:
    void deliver(const QString& channel, const QByteArray& message, BinaryReply reply);

    MessengerLink& link_;
    End& peer_;
    QHash<QString, BinaryMessageHandler> handlers_;
  };

  End host_;
  End app_;
};
