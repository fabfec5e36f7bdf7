/*
 * String constants that address D-Bus calls to the credential service: its bus name, its root
 * object path and an interface name for each kind of object, plus the "/" path that stands for no
 * object in a reply.
 */
#pragma once

#include <QString>

// The bus names of the credential-service protocol.
namespace SecretServiceNames {
inline const QString kService = QStringLiteral("org.freedesktop.secrets");
inline const QString kServicePath = QStringLiteral("/org/freedesktop/secrets");
inline const QString kServiceInterface = QStringLiteral("org.freedesktop.Secret.Service");
inline const QString kCollection = QStringLiteral("org.freedesktop.Secret.Collection");
inline const QString kItem = QStringLiteral("org.freedesktop.Secret.Item");
inline const QString kSession = QStringLiteral("org.freedesktop.Secret.Session");
inline const QString kPrompt = QStringLiteral("org.freedesktop.Secret.Prompt");
inline const QString kNoObject = QStringLiteral("/");
}  // namespace SecretServiceNames
