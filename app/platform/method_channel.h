#pragma once

#include <QString>
#include <functional>

#include "platform/binary_messenger.h"
#include "platform/method_call.h"
#include "platform/method_result.h"

// A named channel of method calls on one end of the engine's messenger, in the standard
// encoding. The handler stays installed with the messenger after the channel object is gone.
class MethodChannel {
 public:
  using Handler = std::function<void(const MethodCall& call, MethodReply reply)>;
  using ResultCallback = std::function<void(const MethodResult& result)>;

  MethodChannel(QString name, BinaryMessenger& messenger);

  const QString& name() const { return name_; }

  // Each incoming call reaches the handler once; its first reply goes back to the caller.
  // A message that is not a method call is answered with the error "malformedCall".
  void setMethodCallHandler(Handler handler);

  // Calls a method of the other end; the callback gets its reply, or the error
  // "malformedReply" when the reply cannot be read.
  void invokeMethod(const QString& method, const ChannelValue& arguments = {},
                    ResultCallback callback = {});

 private:
  QString name_;
  BinaryMessenger& messenger_;
};
