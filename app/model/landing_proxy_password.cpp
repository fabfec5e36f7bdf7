/*
 * Builds the secure store key of a chain proxy's password and reads the entry under it.
 */
#include "model/landing_proxy_password.h"

#include "base/app_logger.h"

QString landingProxyPasswordKey(const QString& proxyId) {
  // The id sits between two fixed parts: id 7 gives landing_proxy/7/password.
  return QStringLiteral("landing_proxy/") + proxyId + QStringLiteral("/password");
}

QCoro::Task<std::optional<QString>> readLandingProxyPassword(SecretStore& store, QString proxyId) {
  const SecretRead stored = co_await store.read(landingProxyPasswordKey(proxyId));
  if (!stored.ok()) {
    appLog(QStringLiteral("Could not read the chain proxy password: ") + stored.error,
           LogLevel::warning);
    co_return std::nullopt;
  }
  co_return stored.value;
}
