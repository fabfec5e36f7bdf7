#pragma once

#include <QString>
#include <functional>

#include "platform/channel_value.h"

// The reply to a method call: a value, an error, or the not-implemented answer.
struct MethodResult {
  enum class Kind { success, error, notImplemented };

  Kind kind = Kind::notImplemented;
  ChannelValue value;  // the result of a success; the details of an error
  QString errorCode;
  QString errorMessage;

  static MethodResult success(ChannelValue value = {}) {
    return {Kind::success, std::move(value), {}, {}};
  }
  static MethodResult error(QString code, QString message, ChannelValue details = {}) {
    return {Kind::error, std::move(details), std::move(code), std::move(message)};
  }
  static MethodResult notImplemented() { return {}; }

  bool isSuccess() const { return kind == Kind::success; }
  bool isError() const { return kind == Kind::error; }
  bool isNotImplemented() const { return kind == Kind::notImplemented; }

  bool operator==(const MethodResult&) const = default;
};

// Takes the one reply to a call.
using MethodReply = std::function<void(MethodResult)>;
