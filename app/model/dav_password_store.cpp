/*
 * Carries the password between the settings and the secure store, remembering in stored_ what the
 * entry is known to hold. restore fills that knowledge by reading, or through keep when the
 * account already has a password.
 */
#include "model/dav_password_store.h"

#include "base/app_logger.h"

QCoro::Task<std::optional<QString>> DavPasswordStore::restore(std::optional<DAVProps> account) {
  if (!account) co_return std::nullopt;
  const QString held = account->password;
  if (!held.isEmpty()) {
    co_await keep(account);
    co_return held;
  }
  const auto alive = life_.watch();
  SecretStore& secrets = secrets_;
  const QString name = key();
  const SecretRead read = co_await secrets.read(name);
  if (!read.ok()) {
    appLog(QStringLiteral("Could not read the WebDAV password: ") + read.error, LogLevel::warning);
    co_return std::nullopt;
  }
  const QString password = read.value.value_or(QString());
  // The object may be destroyed during the await, so isGone is tested before stored_ is touched. A
  // value set by a keep that finished meanwhile is newer and stays.
  if (!isGone(alive) && !stored_) stored_ = password;
  co_return password;
}

QCoro::Task<> DavPasswordStore::keep(std::optional<DAVProps> account) {
  const QString wanted = account ? account->password : QString();
  // While stored_ is unset, an empty password changes nothing, but a non-empty one is written.
  if (stored_ ? *stored_ == wanted : wanted.isEmpty()) co_return;
  const auto alive = life_.watch();
  SecretStore& secrets = secrets_;
  const QString name = key();
  QCoro::Task<SecretStatus> change =
      wanted.isEmpty() ? secrets.remove(name) : secrets.write(name, wanted);
  const SecretStatus status = co_await std::move(change);
  // stored_ stays as it was on failure, so a later keep with the same password tries again.
  if (!status.ok()) {
    appLog(QStringLiteral("Could not store the WebDAV password: ") + status.error,
           LogLevel::warning);
    co_return;
  }
  if (!isGone(alive)) stored_ = wanted;
}
