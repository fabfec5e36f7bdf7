#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

// The outcome of a secret-store operation: an empty error means success.
struct SecretStatus {
  QString error;
  bool ok() const { return error.isEmpty(); }
};

struct SecretRead {
  std::optional<QString> value;  // absent when no secret is stored under the key
  QString error;
  bool ok() const { return error.isEmpty(); }
};

// Passwords, tokens and keys: kept by the platform's credential store, never in clear files.
class SecretStore {
 public:
  virtual ~SecretStore() = default;

  virtual QCoro::Task<SecretRead> read(QString key) = 0;
  virtual QCoro::Task<SecretStatus> write(QString key, QString value) = 0;
  // Deleting a key that holds nothing succeeds.
  virtual QCoro::Task<SecretStatus> remove(QString key) = 0;
};
