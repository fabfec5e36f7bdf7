#pragma once

#include "platform/secret_store.h"

// The platform credential store through QtKeychain; no clear-text fallback.
class KeychainSecretStore : public SecretStore {
 public:
  explicit KeychainSecretStore(QString service = QStringLiteral("Quorvane"));

  QCoro::Task<SecretRead> read(QString key) override;
  QCoro::Task<SecretStatus> write(QString key, QString value) override;
  QCoro::Task<SecretStatus> remove(QString key) override;

  // True when the last error came from a missing credential service rather than the entry.
  static bool isBackendMissing(const QString& error);

 private:
  QString service_;
};
