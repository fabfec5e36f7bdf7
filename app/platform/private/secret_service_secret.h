#pragma once

#include <QByteArray>
#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QMap>
#include <QMetaType>
#include <QString>

// A secret of the credential-service protocol, "(oayays)": the session it is sealed for, the IV,
// the ciphertext and its content type.
struct SecretServiceSecret {
  QDBusObjectPath session;
  QByteArray parameters;
  QByteArray value;
  QString contentType;
};
Q_DECLARE_METATYPE(SecretServiceSecret)

// The lookup attributes of an item, "a{ss}".
using SecretAttributes = QMap<QString, QString>;

QDBusArgument& operator<<(QDBusArgument& argument, const SecretServiceSecret& secret);
const QDBusArgument& operator>>(const QDBusArgument& argument, SecretServiceSecret& secret);

// Makes the protocol's structures known to QtDBus; any number of calls.
void registerSecretServiceTypes();
