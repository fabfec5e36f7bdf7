/*
 * Checks the form, asks signIn to change the password and then signs the app out. The errors and
 * the loading flag are changed through setState(), which emits changed after the change is
 * complete, so a listener reads finished fields.
 */
#include "pages/account/change_password_page_state.h"

#include <QPointer>

#include "controls/overlay_host.h"
#include "l10n/message_catalogue.h"
#include "pages/account/password_change_sign_out.h"
#include "panel/panel_api_client.h"
#include "panel/sign_in.h"

ChangePasswordPageState::ChangePasswordPageState(AccountServices services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {}

void ChangePasswordPageState::setState(const std::function<void(Fields&)>& change) {
  change(fields_);
  emit changed();
}

// Clears the old errors first, so a corrected field loses its message, and does it all in one
// setState() call for a single changed signal. The length counts code points, not UTF-16 units:
// "abc12" has 5 and fails, while five letters and one emoji make 6 and pass.
bool ChangePasswordPageState::validateForm() {
  setState([](Fields& f) {
    f.currentPasswordError.reset();
    f.newPasswordError.reset();
    f.confirmPasswordError.reset();
    if (f.currentPassword.isEmpty())
      f.currentPasswordError = appMessages().pleaseInputCurrentPassword();
    if (f.newPassword.isEmpty())
      f.newPasswordError = appMessages().pleaseInputNewPassword();
    else if (f.newPassword.toUcs4().size() < 6)
      f.newPasswordError = appMessages().passwordLengthCannotBeLessThan6();
    if (f.confirmPassword.isEmpty())
      f.confirmPasswordError = appMessages().confirmNewPassword();
    else if (f.confirmPassword != f.newPassword)
      f.confirmPasswordError = appMessages().inputNewPasswordAgainError();
  });
  return !fields_.currentPasswordError && !fields_.newPasswordError &&
         !fields_.confirmPasswordError;
}

QCoro::Task<> ChangePasswordPageState::submitChangePassword() {
  // A second call during a running change ends here, before the errors are touched.
  if (fields_.isLoading || !validateForm()) co_return;
  QPointer<ChangePasswordPageState> self(this);
  // Copied before the first co_await, because this object may be destroyed while the request
  // waits; after that only self may decide whether members are used.
  const AccountServices services = services_;
  const QString current = fields_.currentPassword;
  const QString next = fields_.newPassword;
  setState([](Fields& f) { f.isLoading = true; });
  try {
    co_await services.signIn.changePassword(current, next);
    // Inside the try as well, so a failed sign-out is reported like a failed change.
    co_await signOutAfterPasswordChange(services);
  } catch (...) {
    const QString text = failureTextForm(std::current_exception());
    if (self) services.overlay.showMessage(text, this);
  }
  if (self) setState([](Fields& f) { f.isLoading = false; });
}
