#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// Takes the reply to a message; an empty reply means no one handles the channel.
using BinaryReply = std::function<void(const QByteArray& reply)>;
// Handles one message of a channel and answers it through the reply, exactly once.
using BinaryMessageHandler = std::function<void(const QByteArray& message, BinaryReply reply)>;

// One end of the engine's messenger: sends messages to the other end's handlers and holds the
// handlers for what the other end sends.
class BinaryMessenger {
 public:
  virtual ~BinaryMessenger() = default;

  virtual void send(const QString& channel, const QByteArray& message, BinaryReply reply = {}) = 0;
  // Installs the handler of a channel, replacing the one before; an empty handler removes it.
  virtual void setMessageHandler(const QString& channel, BinaryMessageHandler handler) = 0;
};
