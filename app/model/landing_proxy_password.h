// Chain-proxy passwords live in the secure store, one entry per proxy id; the preference
// document keeps an empty "password" for them.
#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

#include "platform/secret_store.h"

QString landingProxyPasswordKey(const QString& proxyId);

// The stored password of the chain proxy, absent when none is stored. A store failure is logged
// and reads as absent.
QCoro::Task<std::optional<QString>> readLandingProxyPassword(SecretStore& store, QString proxyId);
