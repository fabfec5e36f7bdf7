#pragma once

#include <QDBusConnection>

#include "platform/secret_store.h"

// The desktop's credential service over the session bus, in encrypted sessions; no clear-text
// fallback. Items keep the attributes, label and content type that earlier releases wrote, so
// stored sign-ins survive an update.
class SecretServiceStore : public SecretStore {
 public:
  explicit SecretServiceStore(QString service = QStringLiteral("Quorvane"),
                              QDBusConnection bus = QDBusConnection::sessionBus());

  QCoro::Task<SecretRead> read(QString key) override;
  QCoro::Task<SecretStatus> write(QString key, QString value) override;
  QCoro::Task<SecretStatus> remove(QString key) override;

  // True when the error came from a missing credential service rather than the entry.
  static bool isBackendMissing(const QString& error);

 private:
  QString service_;
  QDBusConnection bus_;
};
