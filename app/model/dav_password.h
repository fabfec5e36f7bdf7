// The WebDAV password's one entry in the secure store.
#pragma once

#include <QCoroTask>

#include "model/config.h"
#include "platform/secret_store.h"

QString davPasswordKey();

// Completes a Config just read from the preferences: a password that the document still held
// moves into the store; otherwise the account's password is read from the store. On a store
// failure the Config keeps what it has and the failure is logged.
QCoro::Task<Config> withDavPassword(SecretStore& store, Config config);

// Keeps the store in step with a Config being saved: writes the account's password, or removes
// the entry when there is no account or no password.
QCoro::Task<SecretStatus> saveDavPassword(SecretStore& store, const Config& config);
