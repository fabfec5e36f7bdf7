#pragma once

#include <QCoroTask>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QList>
#include <QString>
#include <QVariantList>

#include "platform/private/secret_service_secret.h"

// A value from the credential service, or the ready-to-show reason there is none.
template <typename T>
struct SecretServiceAnswer {
  T value{};
  QString error;
  bool ok() const { return error.isEmpty(); }
};

template <typename T>
SecretServiceAnswer<T> answered(T value) {
  SecretServiceAnswer<T> answer;
  answer.value = std::move(value);
  return answer;
}

template <typename T>
SecretServiceAnswer<T> failedWith(QString error) {
  SecretServiceAnswer<T> answer;
  answer.error = std::move(error);
  return answer;
}

using SecretObjects = QList<QDBusObjectPath>;

// A method call on an object of the credential service.
QDBusMessage secretServiceCall(const QString& path, const QString& interface, const QString& method,
                               const QVariantList& arguments = {});

// The calls of the credential-service protocol on one bus, each awaited without blocking and
// ended by a time-out. Locked objects are unlocked, and prompts shown, on the way.
class SecretServiceClient {
 public:
  static const QString kNoBackend;
  // How long a call waits for the service's answer.
  static constexpr int kCallTimeoutMs = 15000;

  explicit SecretServiceClient(QDBusConnection bus);

  const QDBusConnection& bus() const { return bus_; }

  // The reply's arguments.
  QCoro::Task<SecretServiceAnswer<QVariantList>> call(QDBusMessage message) const;

  // Runs a prompt the service returned ("/" for none) to its end: its result.
  QCoro::Task<SecretServiceAnswer<QDBusVariant>> prompt(QDBusObjectPath prompt) const;

  QCoro::Task<SecretServiceAnswer<SecretObjects>> unlock(SecretObjects objects) const;

  // The items whose attributes include these, all unlocked.
  QCoro::Task<SecretServiceAnswer<SecretObjects>> search(SecretAttributes attributes) const;

  // The collection behind the "default" alias, created when there is none, unlocked.
  QCoro::Task<SecretServiceAnswer<QDBusObjectPath>> defaultCollection() const;

 private:
  QDBusConnection bus_;
};

// The argument at the index as T; a default T when the reply is shorter.
template <typename T>
T secretServiceArgument(const QVariantList& arguments, int index) {
  return index < arguments.size() ? qdbus_cast<T>(arguments.at(index)) : T{};
}
