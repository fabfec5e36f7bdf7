/*
 * Moves the account session between the secure store, the preferences, the API client and the
 * state container. Restoring pushes stored values into the client or a provider; clearing resets
 * what is in memory first and the stored copies after. A coroutine that needs members after a wait
 * takes a watch() token beforehand and tests it on resuming, because the store may be destroyed
 * meanwhile. Sign-outs raise a shared generation count, by which SignIn recognises answers to
 * requests begun before them.
 */
#include "panel/session_store.h"

#include "base/app_logger.h"
#include "panel/account_providers.h"
#include "panel/api_host_resolver.h"
#include "panel/panel_api_client.h"
#include "platform/preferences_store.h"
#include "platform/secret_store.h"

const StateProvider<QString> currencySymbolProvider(QString(), Keep::kept, [] {
  // Decoded as UTF-8, unlike the ASCII keys below: the yen sign takes two bytes there and would
  // become two characters as Latin-1.
  return QString::fromUtf8(SessionStore::kDefaultCurrencySymbol);
});

namespace {

QString key(const char* name) { return QString::fromLatin1(name); }

}  // namespace

SessionStore::SessionStore(PanelApiClient& client, SecretStore& secrets,
                           PreferencesStore& preferences, ProviderContainer& container)
    : client_(client), secrets_(secrets), preferences_(preferences), container_(container) {}

QCoro::Task<std::optional<QString>> SessionStore::readSecret(QString name) {
  const auto alive = watch();
  const SecretRead stored = co_await secrets_.read(name);
  // An empty value counts as none, since clearAuthPreferences overwrites credentials with an empty
  // text. Both that and a failed read go on to the preference copy.
  if (stored.ok() && stored.value && !stored.value->isEmpty()) co_return stored.value;
  if (isGone(alive)) co_return std::nullopt;
  const std::optional<QString> legacy = preferences_.getPreferenceString(name);
  if (!legacy || legacy->isEmpty()) co_return std::nullopt;
  const SecretStatus moved = co_await secrets_.write(name, *legacy);
  // The old copy goes only after the secure write succeeded, so a failed move can be tried again
  // at the next read. The caller gets the value either way.
  if (moved.ok() && !isGone(alive)) co_await preferences_.removePreference(name);
  co_return legacy;
}

QCoro::Task<bool> SessionStore::writeSecret(QString name, QString value) {
  const SecretStatus status = co_await storeSecret(std::move(name), std::move(value));
  co_return status.ok();
}

QCoro::Task<SecretStatus> SessionStore::storeSecret(QString name, QString value) {
  const auto alive = watch();
  SecretStatus status = co_await secrets_.write(name, value);
  // When the new value was not stored, the preference copy stays and the store's own error is
  // passed on.
  if (!status.ok() || isGone(alive)) co_return status;
  // A clear-text copy an earlier version left behind would otherwise outlive this value.
  if (preferences_.containsPreference(name) && !co_await preferences_.removePreference(name))
    status.error = QStringLiteral("An earlier copy could not be removed from the preferences.");
  co_return status;
}

QCoro::Task<> SessionStore::restoreApiBaseUrl() {
  const std::optional<QString> url = preferences_.getPreferenceString(key(kApiBaseUrl));
  if (!url || url->isEmpty()) co_return;
  client_.setApiBaseUrl(*url);
  client_.applyBaseOptions();
}

QCoro::Task<> SessionStore::restoreAuthToken() {
  const auto alive = watch();
  const std::optional<QString> token = co_await readSecret(key(kAuthToken));
  if (token && !isGone(alive)) client_.setAuthToken(*token);
}

QCoro::Task<> SessionStore::storeAuthToken(QString token) {
  // The client gets the token before the write, so the session works even if the secure store
  // refuses it. The refusal is kept in tokenNotKept_, which saveRememberedAccount reports later.
  client_.setAuthToken(token);
  const auto alive = watch();
  const SecretStatus stored = co_await storeSecret(key(kAuthToken), token);
  if (isGone(alive)) co_return;
  tokenNotKept_ = stored.ok() ? std::nullopt : std::optional<QString>(stored.error);
  if (!stored.ok())
    appLog(QStringLiteral("The sign-in could not be stored: ") + stored.error, LogLevel::warning);
}

QCoro::Task<QStringList> SessionStore::clearAuthPreferences() {
  const auto alive = watch();
  client_.setAuthToken(std::nullopt);
  tokenNotKept_.reset();
  // Raised before the first wait, so answers that arrive while the writes below are running are
  // already out of date. A currency fetch begun in generation 0 finds 1 here and drops its symbol.
  ++generation_;
  // A failed write adds its key and the next step still runs. If the store is destroyed in
  // between, the remaining keys are not written and the list holds only the failures so far.
  QStringList failed;
  if (!co_await writeSecret(key(kAuthToken), QString())) failed << key(kAuthToken);
  if (isGone(alive)) co_return failed;
  if (!co_await preferences_.setPreferenceBool(key(kAutoLogin), false)) failed << key(kAutoLogin);
  if (isGone(alive)) co_return failed;
  if (!co_await preferences_.setPreferenceBool(key(kRememberAccount), false))
    failed << key(kRememberAccount);
  if (isGone(alive)) co_return failed;
  if (!co_await preferences_.setPreferenceString(key(kEmail), QString())) failed << key(kEmail);
  if (isGone(alive)) co_return failed;
  if (!co_await writeSecret(key(kPassword), QString())) failed << key(kPassword);
  co_return failed;
}

QCoro::Task<QString> SessionStore::restoreStartRoute() {
  const auto alive = watch();
  co_await restoreApiBaseUrl();
  co_await restoreAuthToken();
  if (isGone(alive)) co_return QStringLiteral("/login");
  // Runs on by itself; a reachable host it finds replaces the restored base URL.
  QCoro::Task<bool> resolution = client_.resolver().resolveApiHost();
  // A QCoro task starts when called and is not cancelled with its handle, so letting this one go
  // out of scope leaves it running.
  Q_UNUSED(resolution);
  const bool signedIn = (co_await client_.authToken()).has_value();
  co_return signedIn ? QStringLiteral("/home") : QStringLiteral("/login");
}

QCoro::Task<std::optional<Json>> SessionStore::cachedObject(QString name) {
  const std::optional<QString> text = preferences_.getPreferenceString(name);
  if (!text || text->isEmpty()) co_return std::nullopt;
  std::optional<Json> json = parseJson(text->toStdString());
  // Valid JSON of another kind is refused too: "[1]" parses but yields none.
  if (!json || !json->is_object()) co_return std::nullopt;
  co_return json;
}

// The provider is held by reference across a wait, so it must be long-lived like userInfoProvider;
// the name is copied into the coroutine.
template <typename T>
QCoro::Task<> SessionStore::restoreCached(const StateProvider<std::optional<T>>& provider,
                                          QString name) {
  const auto alive = watch();
  const std::optional<Json> json = co_await cachedObject(name);
  if (!json || isGone(alive)) co_return;
  try {
    // Decoding finishes before setState is entered, so an exception cannot publish a half-read
    // value.
    container_.notifier(provider).setState(json->get<T>());
  } catch (const std::exception&) {
    // An unreadable cache leaves the state as it was.
  }
}

QCoro::Task<> SessionStore::restoreCachedUserInfo() {
  return restoreCached(userInfoProvider, key(kCachedUserInfo));
}

QCoro::Task<> SessionStore::restoreCachedSubscribeInfo() {
  return restoreCached(subscribeInfoProvider, key(kCachedSubscribeInfo));
}

QCoro::Task<> SessionStore::restoreCurrencySymbol() {
  const std::optional<QString> symbol =
      preferences_.getPreferenceString(key(kCachedCurrencySymbol));
  // Not persisted, as the symbol has just come from the preferences.
  if (symbol && !symbol->isEmpty()) setCurrencySymbol(*symbol);
  co_return;
}

void SessionStore::clearCachedUserInfo() {
  // The state changes before this returns; the removal runs on unawaited and its result is
  // ignored.
  container_.notifier(userInfoProvider).setState(std::nullopt);
  QCoro::Task<bool> removal = preferences_.removePreference(key(kCachedUserInfo));
  Q_UNUSED(removal);
}

void SessionStore::clearCachedSubscribeInfo() {
  container_.notifier(subscribeInfoProvider).setState(std::nullopt);
  QCoro::Task<bool> removal = preferences_.removePreference(key(kCachedSubscribeInfo));
  Q_UNUSED(removal);
}

QCoro::Task<bool> SessionStore::cacheJson(QString name, Json value) {
  co_return co_await preferences_.setPreferenceString(name, QString::fromUtf8(jsonBytes(value)));
}

void SessionStore::setCurrencySymbol(QString symbol, bool persist) {
  if (symbol.isEmpty()) symbol = QString::fromUtf8(kDefaultCurrencySymbol);
  // The member and the provider change together, so currentCurrencySymbol() and the provider's
  // watchers agree.
  currentCurrencySymbol_ = symbol;
  container_.notifier(currencySymbolProvider).setState(symbol);
  if (!persist) return;
  QCoro::Task<bool> write = preferences_.setPreferenceString(key(kCachedCurrencySymbol), symbol);
  Q_UNUSED(write);
}

QCoro::Task<> SessionStore::resetCurrencySymbol() {
  // Forgetting the time lets the next unforced refresh fetch at once instead of waiting out the
  // ten minutes.
  lastCurrencyRefresh.reset();
  setCurrencySymbol(QString::fromUtf8(kDefaultCurrencySymbol));
  co_await preferences_.removePreference(key(kCachedCurrencySymbol));
}
