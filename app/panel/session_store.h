#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

#include "base/life_token.h"
#include "platform/secret_store.h"
#include "state/provider_container.h"
#include "state/providers.h"

class PanelApiClient;
class PreferencesStore;
class SecretStore;

// The panel currency symbol; "¥" until the panel or the cache says otherwise.
extern const StateProvider<QString> currencySymbolProvider;

// What the account session keeps across runs: the login token and the remembered password in
// the secure store, everything else in the preference store. Every read, write and decode
// failure is swallowed; the defaults stand in. A coroutine that resumes after the store is gone
// ends without touching it.
class SessionStore {
 public:
  static constexpr const char* kAuthToken = "auth_token";
  static constexpr const char* kApiBaseUrl = "api_base_url";
  static constexpr const char* kHasLoggedInBefore = "hasLoggedInBefore";
  static constexpr const char* kAutoLogin = "autoLogin";
  static constexpr const char* kRememberAccount = "rememberAccount";
  static constexpr const char* kEmail = "email";
  static constexpr const char* kPassword = "password";
  static constexpr const char* kCachedUserInfo = "cached_user_info";
  static constexpr const char* kCachedSubscribeInfo = "cached_subscribe_info";
  static constexpr const char* kCachedCurrencySymbol = "cached_currency_symbol";
  static constexpr const char* kDefaultCurrencySymbol = "¥";

  SessionStore(PanelApiClient& client, SecretStore& secrets, PreferencesStore& preferences,
               ProviderContainer& container);

  PanelApiClient& client() { return client_; }
  PreferencesStore& preferences() { return preferences_; }
  SecretStore& secrets() { return secrets_; }
  ProviderContainer& container() { return container_; }
  // Expires when the store is destroyed; coroutines of its users check it after each wait.
  std::weak_ptr<const void> watch() const { return life_.watch(); }

  // A credential: the secure store's value, else a non-empty text an earlier version left in
  // the preference store, which then moves into the secure store.
  QCoro::Task<std::optional<QString>> readSecret(QString key);
  QCoro::Task<bool> writeSecret(QString key, QString value);
  // The same with the store's reason when it failed.
  QCoro::Task<SecretStatus> storeSecret(QString key, QString value);

  QCoro::Task<> restoreApiBaseUrl();
  QCoro::Task<> restoreAuthToken();
  QCoro::Task<> storeAuthToken(QString token);
  // Why the token in use will not be there at the next start (the secure store refused it);
  // none once it is stored.
  const std::optional<QString>& tokenNotKept() const { return tokenNotKept_; }
  // Signs out at once, then writes every cleared value; yields the keys whose write failed.
  QCoro::Task<QStringList> clearAuthPreferences();

  // Restores the base URL and the token and yields "/home" when signed in, else "/login".
  // Starts the API host resolution without waiting for it.
  QCoro::Task<QString> restoreStartRoute();

  QCoro::Task<> restoreCachedUserInfo();
  QCoro::Task<> restoreCachedSubscribeInfo();
  QCoro::Task<> restoreCurrencySymbol();
  void clearCachedUserInfo();
  void clearCachedSubscribeInfo();
  // Writes the JSON form under the key; yields whether it was stored.
  QCoro::Task<bool> cacheJson(QString key, Json value);

  void setCurrencySymbol(QString symbol, bool persist = false);
  QCoro::Task<> resetCurrencySymbol();
  QString currentCurrencySymbol() const { return currentCurrencySymbol_; }

  // Counts sign-outs: an answer to a request started in an earlier generation is dropped.
  quint64 generation() const { return generation_; }
  bool isCurrent(quint64 generation) const { return generation == generation_; }

  std::optional<QDateTime> lastCurrencyRefresh;
  bool noticePopupShown = false;
  bool checkInReminderDone = false;

 private:
  QCoro::Task<std::optional<Json>> cachedObject(QString key);
  template <typename T>
  QCoro::Task<> restoreCached(const StateProvider<std::optional<T>>& provider, QString key);

  PanelApiClient& client_;
  SecretStore& secrets_;
  PreferencesStore& preferences_;
  ProviderContainer& container_;
  QString currentCurrencySymbol_ = QString::fromUtf8(kDefaultCurrencySymbol);
  quint64 generation_ = 0;
  std::optional<QString> tokenNotKept_;
  LifeToken life_;
};
