/*
 * Moves the WebDAV password between a Config and one entry of a SecretStore, awaiting each store
 * call. Loading and saving share the key, so what saveDavPassword writes is what withDavPassword
 * later reads.
 */
#include "model/dav_password.h"

#include "base/app_logger.h"

QString davPasswordKey() { return QStringLiteral("webdav/password"); }

QCoro::Task<Config> withDavPassword(SecretStore& store, Config config) {
  if (!config.davProps) co_return config;
  if (!config.davProps->password.isEmpty()) {
    const SecretStatus moved = co_await store.write(davPasswordKey(), config.davProps->password);
    // A failed write is logged and the Config still returns with its password, so the account
    // stays usable for this run.
    if (!moved.ok())
      appLog(QStringLiteral("Could not move the WebDAV password into the secure store: ") +
                 moved.error,
             LogLevel::warning);
    co_return config;
  }
  const SecretRead stored = co_await store.read(davPasswordKey());
  if (!stored.ok()) {
    appLog(QStringLiteral("Could not read the WebDAV password: ") + stored.error,
           LogLevel::warning);
    co_return config;
  }
  // A successful read that found no entry yields an empty password, not an error.
  config.davProps->password = stored.value.value_or(QString());
  co_return config;
}

QCoro::Task<SecretStatus> saveDavPassword(SecretStore& store, const Config& config) {
  if (!config.davProps || config.davProps->password.isEmpty())
    co_return co_await store.remove(davPasswordKey());
  co_return co_await store.write(davPasswordKey(), config.davProps->password);
}
