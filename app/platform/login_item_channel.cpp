/*
 * Answers the app's calls about opening at login. The method name is matched first, then the
 * argument is checked in steps, and each path sends one reply and returns, which a new branch must
 * do as well.
 */
#include "platform/login_item_channel.h"

#include <algorithm>

#include "platform/login_item.h"
#include "platform/method_channel.h"

namespace {

bool hasOnlyTextKeys(const ChannelMap& map) {
  // True for an empty map as well, which therefore goes on to the "openAtLogin" check and gets the
  // invalidArguments error.
  return std::all_of(map.begin(), map.end(),
                     [](const auto& entry) { return entry.first.template as<QString>(); });
}

}  // namespace

void LoginItemChannel::serve(BinaryMessenger& messenger) {
  MethodChannel(QString::fromLatin1(kName), messenger).setMethodCallHandler(&handleLoginItemCall);
}

void LoginItemChannel::handleLoginItemCall(const MethodCall& call, const MethodReply& reply) {
  if (call.method == QLatin1String("isLoginItemEnabled")) {
    reply(MethodResult::success(LoginItem::isEnabled()));
    return;
  }
  if (call.method != QLatin1String("setLoginItemEnabled")) {
    reply(MethodResult::notImplemented());
    return;
  }

  const ChannelMap* arguments = call.arguments.as<ChannelMap>();
  if (!arguments || !hasOnlyTextKeys(*arguments)) {
    reply(MethodResult::success());
    return;
  }
  const auto entry = arguments->find(ChannelValue("openAtLogin"));
  // A missing key and a value of another kind both give null here; the whole number 1 is not taken
  // for true.
  const bool* openAtLogin = entry == arguments->end() ? nullptr : entry->second.as<bool>();
  if (!openAtLogin) {
    reply(MethodResult::error(QStringLiteral("invalidArguments"),
                              QStringLiteral("openAtLogin must be a truth value.")));
    return;
  }
  if (const std::optional<QString> failure = LoginItem::setEnabled(*openAtLogin)) {
    reply(MethodResult::error(QStringLiteral("loginItemFailed"), *failure));
    return;
  }
  reply(MethodResult::success());
}
