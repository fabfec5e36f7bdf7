/*
 * Runs the account operations: each checks its input, calls the panel through the session's client
 * and records the result in the session store. Signing in stores the token, which the automatic
 * login later tests by fetching the user info. Signing out clears the credentials first, then the
 * currency, cached data and reminders, and shows the login screen last. Methods that use members
 * after a wait test a life token first, and currency refreshes share one pending signal.
 */
#include "panel/sign_in.h"

#include "base/app_logger.h"
#include "base/settle_signal.h"
#include "base/task_race.h"
#include "l10n/message_catalogue.h"
#include "model/proxy_providers.h"
#include "panel/account_badges.h"
#include "panel/panel_api_client.h"
#include "panel/panel_error.h"
#include "panel/private/refusal_reason.h"
#include "panel/session_store.h"
#include "platform/preferences_store.h"
#include "profiles/subscription_profile.h"

namespace {

constexpr qint64 kCurrencyRefreshSeconds = 600;

[[noreturn]] void failWith(const QString& text) { throw PanelError(text); }

QString key(const char* name) { return QString::fromLatin1(name); }

// The token of a sign-in answer, or the text to fail with.
QString tokenOf(const HttpAnswer& answer) {
  if (answer.body.is_null() || (answer.body.is_string() && answer.body.get<std::string>().empty()))
    failWith(appMessages().loginFailedEmptyData());
  if (!answer.body.is_object())
    failWith(appMessages().loginFailedFormatError() + QStringLiteral("（%1）").arg(answer.status));
  const auto data = answer.body.find("data");
  // The HTTP status does not decide success here; only a non-empty text in data.auth_data does.
  if (data != answer.body.end() && data->is_object()) {
    const auto token = data->find("auth_data");
    if (token != data->end() && token->is_string() && !token->get<std::string>().empty())
      return QString::fromStdString(token->get<std::string>());
  }
  // Reached without a usable token: a reason given by the panel is preferred to the general retry
  // text.
  if (const auto reason = refusalReason(answer.body)) failWith(reason->trimmed());
  failWith(appMessages().loginFailedRetry());
}

}  // namespace

QString checkedPassword(const QString& password) {
  const QString trimmed = password.trimmed();
  if (trimmed.isEmpty()) failWith(appMessages().pleaseInputPassword());
  // Measured after trimming, so " abc12 " counts as 5 characters and is refused although 7 were
  // typed.
  if (trimmed.size() < 6) failWith(appMessages().passwordTooShort());
  return trimmed;
}

SignIn::SignIn(SessionStore& session, std::chrono::milliseconds currencyRefreshLimit)
    : session_(session), currencyRefreshLimit_(currencyRefreshLimit) {}

SignIn::~SignIn() = default;

void SignIn::setLoginScreen(std::function<void()> show) { showLoginScreen_ = std::move(show); }

void SignIn::showLoginScreen() const {
  if (showLoginScreen_) showLoginScreen_();
}

QCoro::Task<Json> SignIn::login(QString email, QString password) {
  const QString address = email.trimmed();
  // Both input checks throw before a request is built; as this is a coroutine, the caller sees the
  // error when it awaits the task.
  if (address.isEmpty()) failWith(appMessages().pleaseInputEmail());
  const QString secret = checkedPassword(password);
  HttpRequest request = HttpRequest::postForm(
      QStringLiteral("/passport/auth/login"),
      {{QStringLiteral("email"), address}, {QStringLiteral("password"), secret}});
  // A refusal should come back as an answer, so that tokenOf can read the reason in its body.
  request.acceptAnyStatus = true;
  const auto alive = life_.watch();
  HttpAnswer answer;
  try {
    answer = co_await session_.client().send(std::move(request));
  } catch (const TransportFailure& failure) {
    // failWith does not return, so no case runs into the next one.
    switch (failure.kind) {
      case TransportFailureKind::connectionTimeout:
      case TransportFailureKind::sendTimeout:
      case TransportFailureKind::receiveTimeout:
        failWith(appMessages().networkConnectionTimeout());
      case TransportFailureKind::connectionError:
        failWith(appMessages().cannotConnectToServer());
      default:
        failWith(panelErrorText(std::current_exception(), appMessages().loginFailed()));
    }
  } catch (const PanelError&) {
    // Its text is already meant for the user; without this clause the handler below would process
    // it again.
    throw;
  } catch (...) {
    failWith(panelErrorText(std::current_exception(), appMessages().loginFailed()));
  }
  // Needs only the local answer, so a refusal is still thrown when this object is gone.
  const QString token = tokenOf(answer);
  // A null result here means that the token was received but not stored.
  if (isGone(alive)) co_return Json();
  co_await session_.storeAuthToken(token);
  // tokenOf has established that "data" is an object, so this lookup inserts nothing.
  const Json data = answer.body["data"];
  co_return data;
}

QCoro::Task<std::optional<QString>> SignIn::saveRememberedAccount(QString email, QString password,
                                                                  bool autoLogin) {
  PreferencesStore& preferences = session_.preferences();
  const auto alive = life_.watch();
  // Read first, so a token that login could not store takes precedence over a password failure
  // below.
  std::optional<QString> notKept = session_.tokenNotKept();
  co_await preferences.setPreferenceString(key(SessionStore::kEmail), email);
  if (isGone(alive)) co_return notKept;
  const SecretStatus stored = co_await session_.storeSecret(key(SessionStore::kPassword), password);
  if (isGone(alive)) co_return notKept;
  // A password that was not stored is reported only when automatic login was chosen and no token
  // failure is known.
  if (!stored.ok() && autoLogin && !notKept) notKept = stored.error;
  co_await preferences.setPreferenceBool(key(SessionStore::kAutoLogin), autoLogin);
  if (isGone(alive)) co_return notKept;
  // The two flags are written as opposites: autoLogin true stores rememberAccount false.
  co_await preferences.setPreferenceBool(key(SessionStore::kRememberAccount), !autoLogin);
  if (isGone(alive)) co_return notKept;
  co_await preferences.setPreferenceBool(key(SessionStore::kHasLoggedInBefore), true);
  co_return notKept;
}

QCoro::Task<AutoLoginOutcome> SignIn::tryAutoLogin() {
  PanelApiClient& client = session_.client();
  const auto alive = life_.watch();
  const bool chosen =
      session_.preferences().getPreferenceBool(key(SessionStore::kAutoLogin)).value_or(false);
  const std::optional<QString> token = co_await client.authToken();
  const std::optional<QString>& base = client.currentApiBaseUrl();
  if (!chosen || !token || !base || base->isEmpty()) co_return AutoLoginOutcome::notChosen;
  // Kept in a variable because co_await is not allowed inside a catch handler, and the handling
  // below has to wait.
  std::exception_ptr failure;
  try {
    co_await client.fetchUserInfo();
  } catch (...) {
    failure = std::current_exception();
  }
  // Tested before the result, so even a successful check ends as unreachable once this object is
  // gone, and nothing is cleared.
  if (isGone(alive)) co_return AutoLoginOutcome::unreachable;
  if (!failure) {
    // Forced past the ten-minute limit. The wait for the symbol is bounded, and a failed fetch is
    // only logged, so the login still counts.
    co_await refreshCurrencySymbol(true);
    co_return AutoLoginOutcome::signedIn;
  }
  // Only the panel's refusal of the token forgets the account; a network failure keeps it.
  if (!isAuthExpiredError(failure)) co_return AutoLoginOutcome::unreachable;
  co_await session_.clearAuthPreferences();
  if (isGone(alive)) co_return AutoLoginOutcome::expired;
  co_await session_.resetCurrencySymbol();
  co_return AutoLoginOutcome::expired;
}

QCoro::Task<Json> SignIn::registerAccount(QString email, QString password, QString inviteCode,
                                          std::optional<QString> emailCode) {
  const QString secret = checkedPassword(password);
  co_return co_await session_.client().registerAccount(email.trimmed(), secret, inviteCode,
                                                       emailCode);
}

QCoro::Task<> SignIn::resetPassword(QString email, QString password, QString emailCode) {
  const QString secret = checkedPassword(password);
  co_await session_.client().forgetPassword(email.trimmed(), secret, emailCode);
}

QCoro::Task<bool> SignIn::changePassword(QString oldPassword, QString newPassword) {
  const QString secret = checkedPassword(newPassword);
  // The old password is trimmed but not measured, so one shorter than 6 characters can still be
  // replaced.
  co_return co_await session_.client().changePassword(oldPassword.trimmed(), secret);
}

QCoro::Task<> SignIn::refreshCurrencySymbol(bool force) {
  const auto alive = life_.watch();
  if (!(co_await session_.client().authToken()) || isGone(alive)) co_return;
  // A refresh 599 seconds ago ends the call here; at 600 seconds a new one is made. Without an
  // earlier refresh the limit does not apply.
  if (!force && session_.lastCurrencyRefresh &&
      session_.lastCurrencyRefresh->secsTo(QDateTime::currentDateTimeUtc()) <
          kCurrencyRefreshSeconds)
    co_return;
  if (pendingCurrencyRefresh_) {
    // The copy keeps the signal alive while waiting, since the fetching call resets the member
    // before it settles. A forced call joins a running fetch as well.
    const std::shared_ptr<SettleSignal> pending = pendingCurrencyRefresh_;
    co_await pending->wait();
    co_return;
  }
  const auto pending = std::make_shared<SettleSignal>();
  // Set before the fetch is awaited, so calls arriving meanwhile find it and do not send their
  // own.
  pendingCurrencyRefresh_ = pending;
  co_await fetchCurrencySymbol();
  // Cleared before settling, so a woken caller that refreshes again starts a new fetch instead of
  // joining a finished one.
  if (!isGone(alive)) pendingCurrencyRefresh_.reset();
  // Settled through the local pointer even when this object is gone; otherwise the waiting calls
  // would never resume.
  pending->settle();
}

QCoro::Task<> SignIn::fetchCurrencySymbol() {
  // Taken before the request, to recognise a sign-out that happens while it is under way.
  const quint64 generation = session_.generation();
  const auto alive = life_.watch();
  try {
    const auto timeout = std::make_exception_ptr(
        PanelError(QStringLiteral("TimeoutException: no answer within %1 ms")
                       .arg(currencyRefreshLimit_.count())));
    QCoro::Task<Json> fetch = session_.client().fetchCommConfig();
    // On timeout this throws into the handler below: the symbol and lastCurrencyRefresh stay as
    // they were, so the next unforced call is not held back by this attempt.
    const Json config = co_await withinTimeLimit(std::move(fetch), currencyRefreshLimit_, timeout);
    if (isGone(alive) || !session_.isCurrent(generation)) co_return;
    const auto symbol = config.find("currency_symbol");
    const bool given =
        symbol != config.end() && symbol->is_string() && !symbol->get<std::string>().empty();
    // A missing, empty or non-text symbol keeps the current one, which is still persisted and
    // counts as a refresh.
    session_.setCurrencySymbol(given ? QString::fromStdString(symbol->get<std::string>())
                                     : session_.currentCurrencySymbol(),
                               true);
    session_.lastCurrencyRefresh = QDateTime::currentDateTimeUtc();
  } catch (...) {
    appLog(QStringLiteral("刷新货币符号失败: ") + failureTextForm(std::current_exception()));
  }
}

QCoro::Task<QStringList> SignIn::signOut() {
  const auto alive = life_.watch();
  const QStringList failed = co_await session_.clearAuthPreferences();
  if (isGone(alive)) co_return failed;
  // Follows the clearing, which has raised the generation, so a late currency answer cannot bring
  // the old symbol back.
  co_await session_.resetCurrencySymbol();
  if (isGone(alive)) co_return failed;
  session_.clearCachedUserInfo();
  session_.clearCachedSubscribeInfo();
  session_.checkInReminderDone = false;
  session_.noticePopupShown = false;
  showLoginScreen();
  co_return failed;
}

QCoro::Task<QStringList> SignIn::signOutAndClearSubscription(
    std::function<QCoro::Task<>(qint64 id)> deleteProfile) {
  const auto alive = life_.watch();
  if (findProfileById(session_.container().read(profilesProvider), subscriptionProfileId)) {
    // A failed deletion is logged and does not hold up the logout; it is not among the returned
    // keys.
    try {
      co_await deleteProfile(subscriptionProfileId);
      appLog(QStringLiteral("已清除订阅配置文件"));
    } catch (...) {
      appLog(QStringLiteral("清除订阅配置失败: ") + failureTextForm(std::current_exception()));
    }
  }
  // Ending here leaves the credentials uncleared, and the empty list does not say so.
  if (isGone(alive)) co_return QStringList();
  QStringList failed = co_await session_.clearAuthPreferences();
  if (isGone(alive)) co_return failed;
  co_await session_.resetCurrencySymbol();
  if (isGone(alive)) co_return failed;
  session_.checkInReminderDone = false;
  session_.noticePopupShown = false;
  AccountBadges::instance().resetAccountBadges();
  session_.clearCachedUserInfo();
  session_.clearCachedSubscribeInfo();
  // Awaited before the login screen appears; a failed write adds its key but the screen is still
  // shown.
  if (!co_await session_.preferences().setPreferenceBool(key(SessionStore::kHasLoggedInBefore),
                                                         false))
    failed << key(SessionStore::kHasLoggedInBefore);
  if (isGone(alive)) co_return failed;
  showLoginScreen();
  co_return failed;
}
