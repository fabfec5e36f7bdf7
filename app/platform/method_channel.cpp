/*
 * Turns method calls into encoded messages on a named channel and back. An incoming message is
 * decoded, given to the handler, and the handler's result is encoded as the reply; an outgoing
 * call takes the same path in reverse. Bytes that cannot be decoded become an error result on
 * either side.
 */
#include "platform/method_channel.h"

#include "platform/standard_encoding.h"

MethodChannel::MethodChannel(QString name, BinaryMessenger& messenger)
    : name_(std::move(name)), messenger_(messenger) {}

void MethodChannel::setMethodCallHandler(Handler handler) {
  // An empty handler is passed on as an empty message handler; wrapped in the lambda below, it
  // would throw when the first call arrives.
  if (!handler) {
    messenger_.setMessageHandler(name_, {});
    return;
  }
  // The lambda owns the handler and captures no channel object, so it can outlive this one.
  messenger_.setMessageHandler(name_, [handler = std::move(handler)](const QByteArray& message,
                                                                     BinaryReply reply) {
    const std::optional<MethodCall> call = StandardEncoding::decodeMethodCall(message);
    if (!call) {
      reply(StandardEncoding::encodeResult(MethodResult::error(
          QStringLiteral("malformedCall"), QStringLiteral("The message is not a method call."))));
      return;
    }
    // The reply moves into the callback, so the handler may keep it and answer after it has
    // returned.
    handler(*call, [reply = std::move(reply)](const MethodResult& result) {
      reply(StandardEncoding::encodeResult(result));
    });
  });
}

void MethodChannel::invokeMethod(const QString& method, const ChannelValue& arguments,
                                 ResultCallback callback) {
  BinaryReply reply;
  // Without a callback the reply stays an empty function, and the result is never decoded.
  if (callback) {
    reply = [callback = std::move(callback)](const QByteArray& bytes) {
      const std::optional<MethodResult> result = StandardEncoding::decodeResult(bytes);
      callback(result ? *result
                      : MethodResult::error(QStringLiteral("malformedReply"),
                                            QStringLiteral("The reply cannot be read.")));
    };
  }
  messenger_.send(name_, StandardEncoding::encodeMethodCall({method, arguments}), std::move(reply));
}
