#pragma once

#include <QByteArray>
#include <optional>

#include "platform/channel_value.h"
#include "platform/method_call.h"
#include "platform/method_result.h"

// The engine's standard encoding of values, method calls and their replies. A value is a kind
// byte followed by its payload (numbers little-endian, sizes as 32-bit counts). A reply is a
// success byte and the value, or an error byte with code, message and details; the
// not-implemented answer is the empty reply. Decoding rejects truncated, overlong or too deeply
// nested input with nullopt.
class StandardEncoding {
 public:
  static constexpr int kMaxDepth = 64;

  static QByteArray encodeValue(const ChannelValue& value);
  static std::optional<ChannelValue> decodeValue(const QByteArray& bytes);

  static QByteArray encodeMethodCall(const MethodCall& call);
  static std::optional<MethodCall> decodeMethodCall(const QByteArray& bytes);

  static QByteArray encodeResult(const MethodResult& result);
  static std::optional<MethodResult> decodeResult(const QByteArray& bytes);
};
