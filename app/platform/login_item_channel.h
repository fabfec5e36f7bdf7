#pragma once

#include "platform/binary_messenger.h"
#include "platform/method_call.h"
#include "platform/method_result.h"

// The host's channel "loginItemChannel", on which the app reads and sets whether it opens at
// login:
// - "isLoginItemEnabled": replies the login item's state; the argument is not read.
// - "setLoginItemEnabled" with a map from texts whose "openAtLogin" is a truth value: sets the
//   login item and replies no value, or the error "loginItemFailed" with the reason when the
//   change failed. An argument that is not a text-keyed map is answered with no value and
//   changes nothing; a map without a truth value under "openAtLogin" gets "invalidArguments".
// - anything else: the not-implemented answer.
class LoginItemChannel {
 public:
  static constexpr const char* kName = "loginItemChannel";

  // Installs the handler on the messenger; it stays for the messenger's life.
  static void serve(BinaryMessenger& messenger);

  // Answers one call before it returns; keeps nothing between calls.
  static void handleLoginItemCall(const MethodCall& call, const MethodReply& reply);
};
