/*
 * Drives the registration form from loading the guest configuration to signing in with the new
 * account. Construction starts two independent coroutines, one for the configuration and one for
 * an invitation code on the clipboard. Changes to the fields made here go through setState, which
 * emits changed() for the view. Sending a code and submitting share isLoading, so neither starts
 * while the other runs. Each coroutine holds a QPointer to this object and checks it after
 * waiting, because the page may be gone by then.
 */
#include "pages/account/register_page_state.h"

#include "pages/account/email_code_sender.h"

#include <QClipboard>
#include <QCoroTimer>
#include <QGuiApplication>
#include <QPointer>

#include "base/app_logger.h"
#include "controls/overlay_host.h"
#include "controls/password_rule.h"
#include "l10n/message_catalogue.h"
#include "pages/account/invite_code.h"
#include "panel/panel_api_client.h"
#include "panel/session_store.h"
#include "panel/sign_in.h"
#include "platform/preferences_store.h"

namespace {

QString key(const char* name) { return QString::fromLatin1(name); }

// Stores the new account as the remembered one ("hasLoggedInBefore" stays as it is).
QCoro::Task<> rememberAccount(SessionStore& session, QString email, QString password) {
  // The two strings are taken by value, so the coroutine frame owns them across the awaits. The
  // session is a reference and has to outlive the whole chain.
  PreferencesStore& preferences = session.preferences();
  co_await preferences.setPreferenceString(key(SessionStore::kEmail), email);
  co_await session.writeSecret(key(SessionStore::kPassword), password);
  // The account is remembered but automatic login is switched off, so these two flags are set
  // independently.
  co_await preferences.setPreferenceBool(key(SessionStore::kAutoLogin), false);
  co_await preferences.setPreferenceBool(key(SessionStore::kRememberAccount), true);
}

}  // namespace

RegisterPageState::RegisterPageState(AccountServices services, RegisterTiming timing,
                                     QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      timing_(timing),
      countdown_(timing.tick, this) {
  // QCoro tasks start at once and keep running after the handle is dropped, so neither local has
  // to be kept. Both coroutines run up to their first suspension inside this constructor.
  auto load = loadRegisterConfig();
  auto clipboard = checkClipboardInviteCode();
}

void RegisterPageState::setState(const std::function<void(Fields&)>& change) {
  change(fields_);
  emit changed();
}

QCoro::Task<> RegisterPageState::loadRegisterConfig() {
  QPointer<RegisterPageState> self(this);
  std::optional<Json> config;
  try {
    config = co_await fetchGuestConfig(services_.panel);
  } catch (...) {
    // An exception during the fetch is treated like an absent configuration, and both end in the
    // error message below.
    config.reset();
  }
  if (!self) co_return;
  if (config) {
    const RegisterConfig read = registerConfigOf(*config);
    // The suffixes go in before setState, so a listener of changed() already finds them together
    // with the new configuration.
    email_.setSuffixes(read.emailSuffixes);
    setState([&read](Fields& f) { f.config = read; });
  } else {
    setState([](Fields& f) { f.errorMessage = QStringLiteral("获取配置失败，请稍后重试"); });
  }
  // Loading ends on success and on failure alike. It is a separate step, so changed() fires twice
  // per load.
  setState([](Fields& f) { f.isConfigLoading = false; });
}

QCoro::Task<> RegisterPageState::checkClipboardInviteCode() {
  QPointer<RegisterPageState> self(this);
  const QClipboard* clipboard = QGuiApplication::clipboard();
  const QString text = clipboard ? clipboard->text().trimmed() : QString();
  if (text.isEmpty()) co_return;
  const std::optional<QString> code = parseInviteCode(text);
  if (!code) co_return;
  // The text was read and parsed before this wait, so a later change of the clipboard has no
  // effect. The wait also gives the code that constructs this object time to connect to
  // inviteCodeFilled.
  co_await QCoro::sleepFor(timing_.inviteFillDelay);
  if (!self) co_return;
  setState([&code](Fields& f) { f.inviteCode = *code; });
  emit inviteCodeFilled(*code);
  services_.overlay.showMessage(appMessages().inviteCodeAutoFilled() + QStringLiteral(": ") + *code,
                                this);
}

void RegisterPageState::updateRegisterEmail(const QString& typed) { email_.update(typed); }

void RegisterPageState::selectEmailSuffix(const QString& suffix) {
  email_.selectSuffix(suffix);
  emit changed();
}

QCoro::Task<> RegisterPageState::sendRegisterEmailCode() {
  // A second request is dropped silently while the countdown runs or another request is under way.
  if (countdown_.isCountingDown() || fields_.isLoading) co_return;
  if (email_.address().isEmpty()) {
    setState([](Fields& f) { f.errorMessage = appMessages().emailInput(); });
    co_return;
  }
  QPointer<RegisterPageState> self(this);
  const QString address = email_.address();
  setState([](Fields& f) {
    f.isLoading = true;
    f.errorMessage.reset();
  });
  const std::optional<QString> failure =
      co_await sendEmailCode(services_, address, countdown_, QPointer<QObject>(this));
  if (!self) co_return;
  setState([&failure](Fields& f) {
    // A missing failure means the code was sent. The error message was already cleared before the
    // request, so nothing is written in that case.
    if (failure) f.errorMessage = failure;
    f.isLoading = false;
  });
}

// Recomputes all four field errors in one setState and returns true when none is left. The two
// codes are checked only if the configuration demands them: an empty invitation code fails with
// isInviteForce set and passes without it.
bool RegisterPageState::validateForm() {
  const std::optional<QString> emailError = email_.validate();
  setState([&emailError](Fields& f) {
    f.emailError = emailError;
    f.passwordError = passwordError(f.password);
    f.inviteCodeError.reset();
    f.emailCodeError.reset();
    if (f.config.isInviteForce && f.inviteCode.isEmpty())
      f.inviteCodeError = appMessages().inviteCodeInputRequiredDesc();
    if (f.config.isEmailVerify && f.emailCode.isEmpty())
      f.emailCodeError = appMessages().pleaseInputEmailCode();
  });
  return !fields_.emailError && !fields_.passwordError && !fields_.inviteCodeError &&
         !fields_.emailCodeError;
}

QCoro::Task<> RegisterPageState::submitRegister() {
  // The order matters: while a request runs, validateForm is not called, so the errors on show
  // stay as they are.
  if (fields_.isLoading || !validateForm()) co_return;
  QPointer<RegisterPageState> self(this);
  // Everything the requests need is copied into the coroutine frame first. Typing during the wait
  // can't change what is sent, and the chain can go on to the login after this object is
  // destroyed.
  const AccountServices services = services_;
  const QString address = email_.address();
  const QString password = fields_.password;
  const QString inviteCode = fields_.inviteCode;
  // Without e-mail verification no code is passed at all, even if the field holds text.
  const std::optional<QString> emailCode =
      fields_.config.isEmailVerify ? std::optional<QString>(fields_.emailCode) : std::nullopt;
  setState([](Fields& f) {
    f.isLoading = true;
    f.errorMessage.reset();
  });
  try {
    co_await services.signIn.registerAccount(address, password, inviteCode, emailCode);
    // Storing comes before the login, so the details are kept even when the login fails. An
    // exception here or in the registration skips the login.
    co_await rememberAccount(services.session, address, password);
    try {
      co_await services.signIn.login(address, password);
      if (self) enterApp(services);
    } catch (...) {
      const QString text = shownFailureText(std::current_exception());
      if (self) setState([&text](Fields& f) { f.errorMessage = text; });
    }
  } catch (...) {
    const QString text = shownFailureText(std::current_exception());
    if (self) setState([&text](Fields& f) { f.errorMessage = text; });
  }
  // Checked once more, since the object may have been destroyed during the awaits or by what
  // enterApp set off.
  if (self) setState([](Fields& f) { f.isLoading = false; });
}
