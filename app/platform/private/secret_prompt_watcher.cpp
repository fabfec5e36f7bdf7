#include "platform/private/secret_prompt_watcher.h"

#include "platform/private/secret_service_names.h"

SecretPromptWatcher::SecretPromptWatcher(QDBusConnection bus, const QDBusObjectPath& prompt)
    : bus_(std::move(bus)), path_(prompt.path()) {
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
  done_ = true;
  dismissed_ = dismissed;
  result_ = result;
  emit completed();
}
