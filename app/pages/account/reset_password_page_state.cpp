/*
 * Sends a reset code by e-mail and submits it with the new password. Both coroutines refuse to
 * start while isLoading is set and report failures in errorMessage. Each guards itself with a
 * QPointer, because the page can close during a request. Listeners learn of progress through
 * changed() and of success through finished().
 */
#include "pages/account/reset_password_page_state.h"

#include "pages/account/email_code_sender.h"

#include <QPointer>

#include "controls/overlay_host.h"
#include "l10n/message_catalogue.h"
#include "panel/panel_api_client.h"
#include "panel/sign_in.h"

ResetPasswordPageState::ResetPasswordPageState(AccountServices services,
                                               std::chrono::milliseconds tick, QObject* parent)
    : QObject(parent), services_(std::move(services)), countdown_(tick, this) {}

void ResetPasswordPageState::setState(const std::function<void(Fields&)>& change) {
  change(fields_);
  emit changed();
}

void ResetPasswordPageState::toggleObscureNewPassword() {
  setState([](Fields& f) { f.obscureNewPassword = !f.obscureNewPassword; });
}

QCoro::Task<> ResetPasswordPageState::sendResetEmailCode() {
  if (countdown_.isCountingDown() || fields_.isLoading) co_return;
  if (fields_.email.isEmpty()) {
    setState([](Fields& f) { f.errorMessage = appMessages().pleaseInputEmail(); });
    co_return;
  }
  QPointer<ResetPasswordPageState> self(this);
  const QString email = fields_.email;
  setState([](Fields& f) {
    f.isLoading = true;
    f.errorMessage.reset();
  });
  const std::optional<QString> failure =
      co_await sendEmailCode(services_, email, countdown_, QPointer<QObject>(this));
  if (!self) co_return;
  setState([&failure](Fields& f) {
    if (failure) f.errorMessage = failure;
    f.isLoading = false;
  });
}

// Clears and refills the errors within one setState, so listeners see just the final result. Each
// field is checked for being non-empty and nothing more.
bool ResetPasswordPageState::validateForm() {
  setState([](Fields& f) {
    f.emailError.reset();
    f.emailCodeError.reset();
    f.newPasswordError.reset();
    if (f.email.isEmpty()) f.emailError = appMessages().pleaseInputEmail();
    if (f.emailCode.isEmpty()) f.emailCodeError = appMessages().pleaseInputEmailCode();
    if (f.newPassword.isEmpty()) f.newPasswordError = appMessages().newPassword();
  });
  return !fields_.emailError && !fields_.emailCodeError && !fields_.newPasswordError;
}

QCoro::Task<> ResetPasswordPageState::submitResetPassword() {
  if (fields_.isLoading || !validateForm()) co_return;
  QPointer<ResetPasswordPageState> self(this);
  const AccountServices services = services_;
  // A copy of all fields keeps the request independent of further typing and valid if this object
  // goes away.
  const Fields sent = fields_;
  setState([](Fields& f) {
    f.isLoading = true;
    f.errorMessage.reset();
  });
  try {
    co_await services.signIn.resetPassword(sent.email, sent.newPassword, sent.emailCode);
    if (self) {
      // The message is tied to the overlay rather than to this page, since finished() closes the
      // page right after.
      services.overlay.showMessage(appMessages().resetPasswordSuccess(), &services.overlay);
      emit finished();
    }
  } catch (...) {
    const QString text = shownFailureText(std::current_exception());
    if (self) setState([&text](Fields& f) { f.errorMessage = text; });
  }
  // The handler of finished() may already have destroyed this object, so the pointer is tested
  // again.
  if (self) setState([](Fields& f) { f.isLoading = false; });
}
