/*
 * Records the first end of a prompt, whether its Completed signal or a change of the service's
 * owner, and then wakes the waiters. Both routes meet in end(), which ignores whatever comes after
 * the first.
 */
#include "platform/private/secret_prompt_watcher.h"

#include "platform/private/secret_service_names.h"

SecretPromptWatcher::SecretPromptWatcher(QDBusConnection bus, const QDBusObjectPath& prompt)
    : bus_(std::move(bus)),
      path_(prompt.path()),
      owner_(SecretServiceNames::kService, bus_, QDBusServiceWatcher::WatchForOwnerChange) {
  // There is no result to pass on here, so an empty variant stands in for it.
  connect(&owner_, &QDBusServiceWatcher::serviceOwnerChanged, this,
          [this] { end(true, QDBusVariant()); });
  listening_ =
      bus_.connect(SecretServiceNames::kService, path_, SecretServiceNames::kPrompt,
                   QStringLiteral("Completed"), this, SLOT(onCompleted(bool, QDBusVariant)));
}

SecretPromptWatcher::~SecretPromptWatcher() {
  if (listening_)
    bus_.disconnect(SecretServiceNames::kService, path_, SecretServiceNames::kPrompt,
                    QStringLiteral("Completed"), this, SLOT(onCompleted(bool, QDBusVariant)));
}

void SecretPromptWatcher::onCompleted(bool dismissed, const QDBusVariant& result) {
  end(dismissed, result);
}

void SecretPromptWatcher::end(bool dismissed, const QDBusVariant& result) {
  // The first end wins: an owner change after a completed prompt must not turn its result into a
  // dismissal.
  if (ended_.isSettled()) return;
  // Both fields are set before settling, because a resumed waiter reads them straight away.
  dismissed_ = dismissed;
  result_ = result;
  // The last thing done here: a waiter may let go of the watcher.
  ended_.settle();
}
