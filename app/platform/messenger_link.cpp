/*
 * Joins two messenger ends inside one process. A message sent at one end is queued on the link's
 * event loop and given to the other end's handler for that channel; the reply is queued back the
 * same way, so no callback runs inside send().
 */
#include "platform/messenger_link.h"

#include <memory>

MessengerLink::MessengerLink(QObject* parent)
    : QObject(parent), host_(*this, app_), app_(*this, host_) {}

void MessengerLink::End::send(const QString& channel, const QByteArray& message,
                              BinaryReply reply) {
  // The link is the context object, so messages still queued when it is destroyed are dropped with
  // it. The handler is looked up on delivery, so one installed after send() can still get the
  // message.
  QMetaObject::invokeMethod(
      &link_,
      [this, channel, message, reply = std::move(reply)]() mutable {
        peer_.deliver(channel, message, std::move(reply));
      },
      Qt::QueuedConnection);
}

void MessengerLink::End::setMessageHandler(const QString& channel, BinaryMessageHandler handler) {
  if (handler)
    handlers_.insert(channel, std::move(handler));
  else
    handlers_.remove(channel);
}

void MessengerLink::End::deliver(const QString& channel, const QByteArray& message,
                                 BinaryReply reply) {
  // The first answer goes back to the sender, later ones are dropped.
  auto pending = std::make_shared<BinaryReply>(std::move(reply));
  // Copies of the answer function share one pending slot, so a reply through one copy empties it
  // for the others. A sender that gave no callback ends at the same null check.
  BinaryReply answer = [link = &link_, pending](const QByteArray& bytes) {
    BinaryReply callback = std::exchange(*pending, nullptr);
    if (!callback) return;
    QMetaObject::invokeMethod(
        link, [callback = std::move(callback), bytes] { callback(bytes); }, Qt::QueuedConnection);
  };
  const auto handler = handlers_.constFind(channel);
  if (handler == handlers_.constEnd()) {
    answer({});
    return;
  }
  // A copy, so a handler that replaces itself keeps running.
  const BinaryMessageHandler current = *handler;
  current(message, std::move(answer));
}
