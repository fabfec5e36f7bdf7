/*
 * Declares the owner of one open session: its bus connection, its object path and the agreed key.
 * Instances come from open(), and copying is disabled because two owners would each close the same
 * session.
 */
#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <memory>
#include <optional>

#include "platform/private/secret_service_client.h"
#include "platform/private/secret_session_key.h"

// An encrypted session with the credential service, so that no secret crosses the bus in clear;
// closed when it goes.
class SecretServiceSession {
 public:
  static QCoro::Task<SecretServiceAnswer<std::unique_ptr<SecretServiceSession>>> open(
      const SecretServiceClient& client);

  SecretServiceSession(const SecretServiceSession&) = delete;
  SecretServiceSession& operator=(const SecretServiceSession&) = delete;
  ~SecretServiceSession();

  // Absent when the key cannot encrypt; otherwise the result is bound to this session's path.
  std::optional<SecretServiceSecret> seal(const QByteArray& plain,
                                          const QString& contentType) const;
  std::optional<QByteArray> unseal(const SecretServiceSecret& secret) const;

  QDBusObjectPath path() const { return path_; }

 private:
  SecretServiceSession(QDBusConnection bus, QDBusObjectPath path,
                       std::unique_ptr<SecretSessionKey> key);

  // Kept so that the destructor can still send the close after the client is gone.
  QDBusConnection bus_;
  QDBusObjectPath path_;
  std::unique_ptr<SecretSessionKey> key_;
};
