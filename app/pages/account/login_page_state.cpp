/*
 * Drives the login screen's work from start-up until the app is entered: it reads the remembered
 * account, resolves the API host with timed retries, and signs in from the form or by itself. A
 * finished host lookup leads into the automatic sign-in, which refuses to start until the
 * preferences have been read. The screen's state sits in one Fields value, and changed() tells
 * listeners to read it again, while the countdown has its own signal. Each coroutine that waits
 * holds a QPointer to this object and tests it before touching members again, because the screen
 * may be gone by then.
 */
#include "pages/account/login_page_state.h"

#include <QPointer>
#include <algorithm>

#include "controls/overlay_host.h"
#include "l10n/message_catalogue.h"
#include "pages/account/login_prefill.h"
#include "panel/api_host_resolver.h"
#include "panel/panel_api_client.h"
#include "panel/panel_error.h"
#include "panel/session_store.h"
#include "panel/sign_in.h"
#include "platform/preferences_store.h"

namespace {

QString key(const char* name) { return QString::fromLatin1(name); }

// An empty URL counts as unknown, just like a missing one.
bool hostKnown(const PanelApiClient& panel) {
  const std::optional<QString>& base = panel.currentApiBaseUrl();
  return base && !base->isEmpty();
}

}  // namespace

LoginPageState::LoginPageState(AccountServices services, std::chrono::milliseconds tick,
                               QObject* parent)
    : QObject(parent), services_(std::move(services)) {
  // Only the interval is set here; scheduleConfigRetry() starts the timer. It repeats, and each
  // tick takes one off the countdown.
  retryTimer_.setInterval(tick);
  connect(&retryTimer_, &QTimer::timeout, this, &LoginPageState::onRetryTick);
  // The returned task is dropped on purpose of running detached: a QCoro task starts at once and
  // carries on without its handle. Signals sent before its first suspension come too early for a
  // listener that connects after construction.
  auto init = initLoginPage();
}

// The quiet form emits nothing, so no slot is called with an object that is being destroyed.
LoginPageState::~LoginPageState() { cancelConfigRetry(true); }

// The whole change is applied before the one signal goes out, so listeners never see half of it.
// There is no lifetime test here; code resuming after a wait must make it first.
void LoginPageState::setStateIfMounted(const std::function<void(Fields&)>& change) {
  change(fields_);
  emit changed();
}

void LoginPageState::setRetryCountdown(std::optional<int> seconds) {
  retryCountdown_ = seconds;
  emit countdownChanged();
}

QString LoginPageState::countdownText() const {
  if (!fields_.isAutoRetrying || !retryCountdown_) return {};
  return QStringLiteral("%1秒后重试 (%2/%3)")
      .arg(*retryCountdown_)
      .arg(fields_.configRetryCount)
      .arg(maxConfigRetries);
}

// The next two methods read the resolver directly and keep no copy, so they reflect its latest
// attempt.
std::optional<QString> LoginPageState::resolverErrorCode() const {
  return services_.panel.resolver().errorCode();
}

std::optional<QString> LoginPageState::lastProbeError() const {
  return services_.panel.resolver().lastProbeError();
}

// A missing code and an unfamiliar one both end at the general message.
QString LoginPageState::resolverErrorText() const {
  const QString code = resolverErrorCode().value_or(QString());
  if (code == QLatin1String("CONFIG_ERROR")) return appMessages().cannotGetConfig();
  if (code == QLatin1String("API_HOST_ERROR")) return appMessages().cannotConnectApiHost();
  return appMessages().cannotGetConfigError();
}

// Hidden during a visible load too, since that load lowers isConfigReady until it succeeds.
std::optional<QString> LoginPageState::customerService() const {
  const std::optional<RemoteConfig>& config = services_.panel.resolver().currentRemoteConfig();
  if (!fields_.isConfigReady || !config || config->crisp.isEmpty()) return std::nullopt;
  return config->crisp;
}

// Typed text is stored without changed(); submitLogin() reads it when it runs.
void LoginPageState::setEmail(const QString& text) { fields_.email = text; }

void LoginPageState::setPassword(const QString& text) { fields_.password = text; }

// At most one of the two boxes is on after a click: selecting one clears the other, but clearing
// one leaves the other alone, so both may be off.
void LoginPageState::setAutoLoginSelected(bool selected) {
  setStateIfMounted([selected](Fields& f) {
    f.autoLoginSelected = selected;
    if (selected) f.rememberMeSelected = false;
  });
}

void LoginPageState::setRememberMeSelected(bool selected) {
  setStateIfMounted([selected](Fields& f) {
    f.rememberMeSelected = selected;
    if (selected) f.autoLoginSelected = false;
  });
}

void LoginPageState::toggleObscurePassword() {
  setStateIfMounted([](Fields& f) { f.obscurePassword = !f.obscurePassword; });
}

QCoro::Task<> LoginPageState::initLoginPage() {
  QPointer<LoginPageState> self(this);
  try {
    co_await readAutoLoginPreferences();
    if (!self) co_return;
    // Not awaited, so a host that is already known allows the automatic sign-in without waiting
    // for this load. The load calls tryAutoLogin() as well when it succeeds; whichever call comes
    // second is turned away by the flags there.
    auto quietLoad = loadConfigWithRetry(true);
    if (self && hostKnown(services_.panel)) auto autoLogin = tryAutoLogin();
  } catch (...) {
    const QString text = QStringLiteral("初始化失败: ") + failureTextForm(std::current_exception());
    if (self)
      setStateIfMounted([&text](Fields& f) {
        // Marking the automatic sign-in as done keeps a later successful load from starting one
        // after a failed start-up.
        f.errorMessage = text;
        f.autoLoginDone = true;
      });
  }
}

QCoro::Task<> LoginPageState::readAutoLoginPreferences() {
  QPointer<LoginPageState> self(this);
  SessionStore& session = services_.session;
  const PreferencesStore& preferences = session.preferences();
  RememberedAccount account;
  account.autoLogin = preferences.getPreferenceBool(key(SessionStore::kAutoLogin)).value_or(false);
  account.rememberAccount =
      preferences.getPreferenceBool(key(SessionStore::kRememberAccount)).value_or(false);
  account.email = preferences.getPreferenceString(key(SessionStore::kEmail)).value_or(QString());
  // The password comes from the secret store and is the one value that has to be awaited here.
  const std::optional<QString> password = co_await session.readSecret(key(SessionStore::kPassword));
  if (!self) co_return;
  account.password = password.value_or(QString());
  account.hasLoggedInBefore =
      preferences.getPreferenceBool(key(SessionStore::kHasLoggedInBefore)).value_or(false);
  const LoginPrefill prefill = loginPrefillOf(account);
  // An empty optional leaves its field untouched rather than clearing it.
  setStateIfMounted([&prefill](Fields& f) {
    if (prefill.email) f.email = *prefill.email;
    if (prefill.rememberMe) f.rememberMeSelected = *prefill.rememberMe;
    if (prefill.autoLogin) f.autoLoginSelected = *prefill.autoLogin;
  });
  if (prefill.password)
    setStateIfMounted([&prefill](Fields& f) { f.password = *prefill.password; });
  // Raised last, once the form is filled, because this flag opens the gate in tryAutoLogin().
  // autoLoginDone is only ever raised here, never lowered.
  setStateIfMounted([&prefill](Fields& f) {
    f.preferencesLoaded = true;
    if (prefill.autoLoginDone) f.autoLoginDone = true;
  });
}

// A silent load reports no failure and schedules no retry, but its success counts in full. It also
// leaves isConfigLoading alone, so it does not block a visible load started meanwhile.
QCoro::Task<> LoginPageState::loadConfigWithRetry(bool silent, bool resetRetries) {
  if (fields_.isConfigLoading) co_return;
  QPointer<LoginPageState> self(this);
  if (!silent) {
    // Automatic retries skip this reset; otherwise the count would never grow and the retries
    // would not end.
    if (resetRetries) {
      fields_.configRetryCount = 0;
      fields_.isAutoRetrying = false;
      setRetryCountdown(std::nullopt);
    }
    setStateIfMounted([](Fields& f) {
      f.isConfigLoading = true;
      f.isConfigReady = false;
      f.errorMessage.reset();
    });
  }
  bool found = false;
  std::optional<QString> failure;
  try {
    found = co_await services_.panel.resolver().resolveApiHost();
  } catch (...) {
    failure = failureTextForm(std::current_exception());
  }
  if (!self) co_return;
  if (found) {
    // Success clears the retry state whichever kind of load found the host.
    setRetryCountdown(std::nullopt);
    setStateIfMounted([](Fields& f) {
      f.showConfigRetry = false;
      f.isConfigReady = true;
      f.configRetryCount = 0;
      f.isAutoRetrying = false;
    });
    // Started without awaiting, so isConfigLoading falls below while the sign-in may still be
    // running.
    auto autoLogin = tryAutoLogin();
  } else if (!silent) {
    // The text of a thrown exception takes precedence over the resolver's error code.
    const QString text = failure.value_or(resolverErrorText());
    setStateIfMounted([&text](Fields& f) {
      f.errorMessage = text;
      f.showConfigRetry = true;
      f.isConfigReady = false;
    });
    // Must follow the error text, because at the retry limit scheduleConfigRetry() appends a line
    // to it.
    scheduleConfigRetry();
  }
  // Tested again because the signals and the sign-in started above run other code.
  if (self && !silent) setStateIfMounted([](Fields& f) { f.isConfigLoading = false; });
}

void LoginPageState::scheduleConfigRetry() {
  retryTimer_.stop();
  // The count rises when a retry is scheduled, so five waits are granted and the sixth failure in
  // a row ends here, with the last error kept above the limit message.
  if (fields_.configRetryCount >= maxConfigRetries) {
    const QString previous = fields_.errorMessage.value_or(appMessages().loadingFailed());
    const QString text = previous + u'\n' + appMessages().maxRetriesReached();
    setStateIfMounted([&text](Fields& f) {
      f.isAutoRetrying = false;
      f.errorMessage = text;
    });
    setRetryCountdown(std::nullopt);
    return;
  }
  // The wait doubles with the count before it is raised: counts 0 to 4 give 2, 4, 8, 16 and 32
  // ticks.
  const int wait = std::clamp(2 << fields_.configRetryCount, 2, 32);
  setStateIfMounted([](Fields& f) {
    ++f.configRetryCount;
    f.isAutoRetrying = true;
  });
  setRetryCountdown(wait);
  retryTimer_.start();
}

void LoginPageState::onRetryTick() {
  // A successful load lowers the flag without stopping the timer, so a timer still running is
  // stopped here at its next tick.
  if (!fields_.isAutoRetrying) {
    retryTimer_.stop();
    return;
  }
  // A wait of 2 shows 1 after the first tick and starts the load on the second. A missing
  // countdown counts as 0 and loads at once.
  const int next = retryCountdown_.value_or(0) - 1;
  if (next > 0) {
    setRetryCountdown(next);
    return;
  }
  retryTimer_.stop();
  setRetryCountdown(std::nullopt);
  // The defaults make this a visible load that keeps the retry count, so another failure waits
  // longer.
  auto load = loadConfigWithRetry();
}

// Keeps configRetryCount; only a load with resetRetries or a successful one sets it back to 0.
void LoginPageState::cancelConfigRetry(bool quiet) {
  retryTimer_.stop();
  retryCountdown_.reset();
  if (quiet) {
    fields_.isAutoRetrying = false;
    return;
  }
  emit countdownChanged();
  setStateIfMounted([](Fields& f) { f.isAutoRetrying = false; });
}

void LoginPageState::retryNow() {
  if (fields_.isAutoRetrying) cancelConfigRetry();
  auto load = loadConfigWithRetry(false, true);
}

// Checks only for presence, and both fields in one pass, so two empty fields show both errors
// together.
bool LoginPageState::validateForm() {
  setStateIfMounted([](Fields& f) {
    f.emailError.reset();
    f.passwordError.reset();
    if (f.email.isEmpty()) f.emailError = appMessages().pleaseInputEmail();
    if (f.password.isEmpty()) f.passwordError = appMessages().pleaseInputPassword();
  });
  return !fields_.emailError && !fields_.passwordError;
}

QCoro::Task<> LoginPageState::submitLogin() {
  if (fields_.isAutoLoggingIn || fields_.isLoading || !validateForm()) co_return;
  QPointer<LoginPageState> self(this);
  // The services and form values are copied into the coroutine, so edits made while it waits do
  // not reach this attempt and it can finish after the screen is gone.
  const AccountServices services = services_;
  const QString email = fields_.email;
  const QString password = fields_.password;
  const bool autoLogin = fields_.autoLoginSelected;
  setStateIfMounted([](Fields& f) {
    f.isLoading = true;
    f.errorMessage.reset();
  });
  try {
    // Covers a sign-in pressed before any load has found the host; a known host skips the lookup.
    if (!hostKnown(services.panel) && !co_await services.panel.resolver().resolveApiHost())
      throw PanelError(appMessages().cannotConnectApiHost());
    co_await services.signIn.login(email, password);
    // Runs only after a successful login, so rejected credentials are not stored. It does not
    // depend on the screen still existing.
    const std::optional<QString> notKept =
        co_await services.signIn.saveRememberedAccount(email, password, autoLogin);
    co_await services.signIn.refreshCurrencySymbol(true);
    if (self) {
      enterApp(services);
      // Said now: otherwise the next start would silently ask for the sign-in again.
      if (notKept)
        services.overlay.showMessageUntilDismissed(appMessages().signInNotKept(*notKept));
    }
  } catch (...) {
    const QString text = shownFailureText(std::current_exception());
    if (self) setStateIfMounted([&text](Fields& f) { f.errorMessage = text; });
  }
  // Reached after success and failure alike, so the form does not stay locked.
  if (self) setStateIfMounted([](Fields& f) { f.isLoading = false; });
}

QCoro::Task<> LoginPageState::tryAutoLogin() {
  if (!fields_.preferencesLoaded || fields_.isAutoLoggingIn || fields_.autoLoginDone) co_return;
  QPointer<LoginPageState> self(this);
  setStateIfMounted([](Fields& f) { f.isAutoLoggingIn = true; });
  AutoLoginOutcome outcome = AutoLoginOutcome::notChosen;
  try {
    outcome = co_await services_.signIn.tryAutoLogin();
  } catch (...) {
    // An exception is handled as an unreachable server; no error text is shown for it.
    outcome = AutoLoginOutcome::unreachable;
  }
  if (!self) co_return;
  if (outcome == AutoLoginOutcome::signedIn) {
    fields_.autoLoginDone = true;
    const AccountServices services = services_;
    // Deferred to the event loop so that this coroutine finishes before the app is entered. With
    // this object as context, the call is dropped if the screen goes first.
    QTimer::singleShot(0, this, [services] { enterApp(services); });
  }
  // Every outcome uses up the attempt, so a failed one is not repeated by later loads.
  setStateIfMounted([](Fields& f) {
    f.isAutoLoggingIn = false;
    f.autoLoginDone = true;
  });
}
