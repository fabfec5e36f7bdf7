/*
 * Builds the password reset form and keeps it in step with ResetPasswordPageState. Text typed into
 * the fields goes straight to the state's setters, and buttons or the Return key start its
 * coroutines. The state answers with changed(), on which render() copies errors and the busy flag
 * back to the controls. When it emits finished(), the page pops its route, as the back button and
 * the link to the login do.
 */
#include "pages/account/reset_password_page.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/app_routes.h"
#include "controls/look_follower.h"
#include "controls/material_icon.h"
#include "pages/account/account_icons.h"
#include "pages/account/account_text_field.h"
#include "pages/account/auth_back_button.h"
#include "pages/account/auth_links_row.h"
#include "pages/account/auth_page_frame.h"
#include "pages/account/error_banner.h"
#include "pages/account/login_busy_button.h"
#include "pages/account/login_submit_button.h"
#include "pages/account/reset_password_page_state.h"
#include "pages/account/send_code_button.h"

// The order is fixed: buildForm() needs state_ for its connections, and render() needs the
// controls that buildForm() creates. So the state comes first, then the form, and the connections
// that lead to render() last.
ResetPasswordPage::ResetPasswordPage(AccountServices services, std::chrono::milliseconds tick,
                                     QWidget* parent)
    : QWidget(parent),
      services_(services),
      state_(new ResetPasswordPageState(services, tick, this)) {
  setObjectName(QStringLiteral("resetPasswordPage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* frame = new AuthPageFrame({&AppMessages::retrievePassword,
                                   &AppMessages::retrievePassword,
                                   &AppMessages::resetPasswordDesc,
                                   {}},
                                  buildForm(), this);
  layout->addWidget(frame);
  auto* back = new AuthBackButton;
  connect(back, &QToolButton::clicked, this, [this] { services_.routes.popRoute(); });
  frame->setCorners(back, nullptr);
  connect(state_, &ResetPasswordPageState::changed, this, &ResetPasswordPage::render);
  connect(state_, &ResetPasswordPageState::finished, this, [this] { services_.routes.popRoute(); });
  followLook(*this, [this](const Look&) { render(); });
}

// Creates the form without a parent and returns it for the constructor to put into the frame. The
// control pointers are set here and are null until then.
QWidget* ResetPasswordPage::buildForm() {
  auto* form = new QWidget;
  form->setObjectName(QStringLiteral("resetPasswordForm"));
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  banner_ = new ErrorBanner(form);
  column->addWidget(banner_);
  email_ = new AccountTextField(&AppMessages::email, &AppMessages::pleaseInputEmail, form);
  email_->setObjectName(QStringLiteral("emailField"));
  email_->setLeadingIcon(account_icons::email);
  column->addWidget(email_);
  code_ = new AccountTextField(&AppMessages::emailVerificationCode,
                               &AppMessages::emailVerificationCode, form);
  code_->setObjectName(QStringLiteral("emailCodeField"));
  // The button asks for the busy flag each time it refreshes instead of keeping a copy. The click
  // handler drops the task handle at once, and the coroutine still runs on.
  send_ = new SendCodeButton(
      state_->countdown(), [this] { return state_->fields().isLoading; },
      [this] { auto send = state_->sendResetEmailCode(); }, form);
  code_->addTrailing(send_);
  column->addWidget(code_);
  password_ = new AccountTextField(&AppMessages::newPassword, &AppMessages::newPassword, form);
  password_->setObjectName(QStringLiteral("newPasswordField"));
  password_->setLeadingIcon(MaterialIcon::lock);
  password_->makeSecret();
  column->addWidget(password_);
  // These setters store the text without emitting changed(), so typing does not trigger render().
  connect(email_->edit(), &QLineEdit::textChanged, state_, &ResetPasswordPageState::setEmail);
  connect(code_->edit(), &QLineEdit::textChanged, state_, &ResetPasswordPageState::setEmailCode);
  connect(password_->edit(), &QLineEdit::textChanged, state_,
          &ResetPasswordPageState::setNewPassword);
  connect(password_, &AccountTextField::obscureToggled, state_,
          &ResetPasswordPageState::toggleObscureNewPassword);
  // Return moves from the address to the code, then to the password, and submits there. The empty
  // qOverload picks the setFocus() without a focus reason.
  connect(email_->edit(), &QLineEdit::returnPressed, code_->edit(),
          qOverload<>(&QWidget::setFocus));
  connect(code_->edit(), &QLineEdit::returnPressed, password_->edit(),
          qOverload<>(&QWidget::setFocus));
  const auto submit = [this] { auto run = state_->submitResetPassword(); };
  // Return still reaches this while the submit button is hidden during a request. The isLoading
  // check in submitResetPassword() makes that second call do nothing.
  connect(password_->edit(), &QLineEdit::returnPressed, state_, submit);
  busy_ = new LoginBusyButton(form);
  submit_ = new LoginSubmitButton(submit, &AppMessages::resetPassword, form);
  column->addWidget(busy_);
  column->addWidget(submit_);
  column->addLayout(backToLoginRow(&AppMessages::rememberPassword, form,
                                   [this] { services_.routes.popRoute(); }));
  return form;
}

// Writes every shown value from the state afresh, so it can be called at any time after
// buildForm().
void ResetPasswordPage::render() {
  const auto& f = state_->fields();
  banner_->showText(f.errorMessage, account_icons::errorOutline);
  email_->showError(f.emailError);
  code_->showError(f.emailCodeError);
  password_->showError(f.newPasswordError);
  // Needed because a change of isLoading does not come from the countdown, whose signal is what
  // the button itself listens to.
  send_->refresh();
  // The busy button and the submit button share one place in the form: exactly one of them is set
  // visible.
  busy_->setVisible(f.isLoading);
  submit_->setVisible(!f.isLoading);
}
