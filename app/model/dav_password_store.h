#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

#include "base/life_token.h"
#include "model/dav_props.h"
#include "platform/secret_store.h"

// The WebDAV password's one entry in the secure store, kept in step with the settings. What the
// store holds is known once it was read or written; until then a save leaves the entry alone, so
// a read still under way (a keyring waiting for its unlock prompt) or one that failed never
// removes it. Failures are logged, never the password.
class DavPasswordStore {
 public:
  explicit DavPasswordStore(SecretStore& secrets) : secrets_(secrets) {}

  static QString key() { return QStringLiteral("webdav/password"); }

  // The account's password at start: one the settings document still held moves into the store;
  // otherwise the stored one is read. None when there is no account or the store failed.
  QCoro::Task<std::optional<QString>> restore(std::optional<DAVProps> account);
  // Writes the account's password, or removes the entry when there is no account or no password,
  // when that differs from what the store is known to hold.
  QCoro::Task<> keep(std::optional<DAVProps> account);

 private:
  SecretStore& secrets_;
  std::optional<QString> stored_;
  LifeToken life_;
};
