#pragma once

#include <QCoroTask>
#include <QString>

#include "profiles/landing_proxy_load.h"

class PreferencesStore;
class SecretStore;

// The chain proxies under "landing_proxy" in the preferences, their passwords in the secure
// store under landingProxyPasswordKey(id).
class LandingProxyStorage {
 public:
  static constexpr const char* kPreferenceKey = "landing_proxy";

  LandingProxyStorage(PreferencesStore& preferences, SecretStore& secrets)
      : preferences_(preferences), secrets_(secrets) {}

  // Passwords found in clear in the document (older versions kept them there) move to the
  // secure store, and the document is written again without them.
  QCoro::Task<LandingProxyLoad> loadLandingProxyStore();
  // Writes the passwords, drops those of removed entries, then the document. Refuses (with the
  // error text) to replace a document that cannot be read, and writes no document when a
  // password could not be kept.
  QCoro::Task<QString> saveLandingProxyStore(LandingProxyStore store);

 private:
  // The stored document's content; absent without one. Throws std::invalid_argument for an
  // unreadable one.
  std::optional<LandingProxyStore> readDocument() const;
  QCoro::Task<bool> moveClearPasswords(const LandingProxyStore& stored);

  PreferencesStore& preferences_;
  SecretStore& secrets_;
};
