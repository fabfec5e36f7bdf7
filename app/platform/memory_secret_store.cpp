/*
 * Keeps secrets in a hash, with coroutines that never suspend. Reading an absent key gives the
 * default result, and removing one succeeds, as in the keychain store.
 */
#include "platform/memory_secret_store.h"

QCoro::Task<SecretRead> MemorySecretStore::read(QString key) {
  const auto it = secrets_.constFind(key);
  if (it == secrets_.constEnd()) co_return SecretRead{};
  co_return SecretRead{*it, {}};
}

QCoro::Task<SecretStatus> MemorySecretStore::write(QString key, QString value) {
  secrets_.insert(key, value);
  co_return SecretStatus{};
}

QCoro::Task<SecretStatus> MemorySecretStore::remove(QString key) {
  secrets_.remove(key);
  co_return SecretStatus{};
}
