#pragma once

#include <QHash>

#include "platform/secret_store.h"

// A secret store held in memory, for tests.
class MemorySecretStore : public SecretStore {
 public:
  QCoro::Task<SecretRead> read(QString key) override;
  QCoro::Task<SecretStatus> write(QString key, QString value) override;
  QCoro::Task<SecretStatus> remove(QString key) override;

 private:
  QHash<QString, QString> secrets_;
};
