#pragma once

#include <QCoroTask>
#include <QStringList>

#include "base/json.h"

class PanelApiClient;

// What the registration form asks for, read from the panel's guest configuration.
struct RegisterConfig {
  bool isEmailVerify = false;
  bool isInviteForce = false;
  QStringList emailSuffixes;
};

// "email_whitelist_suffix", when a list, as texts with "@" in front, empty entries dropped.
Json normalizeGuestConfig(Json config);
// The flags are on only for the number 1; the suffixes only from a list.
RegisterConfig registerConfigOf(const Json& config);

// The guest configuration kept by the last host probe, else fetched through the request pool;
// fails with PanelError when the answer holds no "data".
QCoro::Task<Json> fetchGuestConfig(PanelApiClient& panel);
