/*
 * Marshals the secret structure to and from D-Bus and registers it with Qt's meta-type system, so
 * that it can travel inside a QVariant. Writer and reader must keep the same field order, because
 * that order fixes the wire signature.
 */
#include "platform/private/secret_service_secret.h"

#include <QDBusMetaType>

QDBusArgument& operator<<(QDBusArgument& argument, const SecretServiceSecret& secret) {
  argument.beginStructure();
  argument << secret.session << secret.parameters << secret.value << secret.contentType;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, SecretServiceSecret& secret) {
  argument.beginStructure();
  argument >> secret.session >> secret.parameters >> secret.value >> secret.contentType;
  argument.endStructure();
  return argument;
}

void registerSecretServiceTypes() {
  static const bool registered = [] {
    qDBusRegisterMetaType<SecretServiceSecret>();
    qDBusRegisterMetaType<SecretAttributes>();
    return true;
  }();
  Q_UNUSED(registered);
}
