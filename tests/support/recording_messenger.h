#pragma once

#include <QByteArray>
#include <QString>
#include <map>
#include <optional>

#include "platform/binary_messenger.h"
#include "platform/standard_encoding.h"

// A messenger end that keeps the handlers installed on it, so a test sees what a service
// installed and can call a handler directly.
class RecordingMessenger : public BinaryMessenger {
 public:
  void send(const QString&, const QByteArray&, BinaryReply) override {}
  void setMessageHandler(const QString& channel, BinaryMessageHandler handler) override {
    handlers[channel] = std::move(handler);
  }

  // The reply the channel's handler gives at once to the call, none when it gives none.
  std::optional<MethodResult> call(const QString& channel, const MethodCall& call) const {
    std::optional<MethodResult> result;
    handlers.at(channel)(StandardEncoding::encodeMethodCall(call), [&](const QByteArray& bytes) {
      result = StandardEncoding::decodeResult(bytes);
    });
    return result;
  }

  std::map<QString, BinaryMessageHandler> handlers;
};
