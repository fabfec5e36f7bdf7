/*
 * Answers the host's calls on the channel and passes a termination request to the listeners in the
 * order they were added.
 */
#include "shell/window_ext.h"

#include "platform/method_channel.h"

WindowExt::WindowExt(BinaryMessenger& messenger, QObject* parent) : QObject(parent) {
  MethodChannel(QString::fromLatin1(kChannel), messenger)
      .setMethodCallHandler(
          [self = QPointer<WindowExt>(this)](const MethodCall& call, const MethodReply& reply) {
            // The handler may outlive this object, hence the guarded pointer; the host gets its
            // success reply either way, after the listeners have run.
            if (call.method == QLatin1String("shouldTerminate")) {
              if (self) self->shouldTerminate();
              reply(MethodResult::success());
            } else if (call.method == QLatin1String("taskbarCreated")) {
              reply(MethodResult::success());
            } else {
              reply(MethodResult::notImplemented());
            }
          });
}

Subscription WindowExt::addListener(std::function<void()> onShouldTerminate) {
  const quint64 id = nextListener_++;
  listeners_.emplace(id, std::move(onShouldTerminate));
  // Ids are not reused, so a late removal cannot hit another listener.
  return Subscription([self = QPointer<WindowExt>(this), id] {
    if (self) self->listeners_.erase(id);
  });
}

void WindowExt::shouldTerminate() {
  // A copy, so a listener may leave while the request is handed round.
  const auto listeners = listeners_;
  for (const auto& [id, listener] : listeners) listener();
}
