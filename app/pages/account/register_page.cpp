/*
 * Wires the registration form to a state object and redraws it from there. Edits and button
 * presses go to RegisterPageState; its changed() signal leads to render(), which reads the fields
 * and the e-mail and sets hints, errors and visibility to match. What the user types is handed to
 * the state as it changes, so a new field needs both a connection in buildForm() and its lines in
 * render(). The state has to exist before buildForm(), which connects to it.
 */
#include "pages/account/register_page.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "controls/app_routes.h"
#include "controls/look_follower.h"
#include "controls/password_input.h"
#include "l10n/message_catalogue.h"
#include "pages/account/account_icons.h"
#include "pages/account/account_text_field.h"
#include "pages/account/auth_back_button.h"
#include "pages/account/auth_links_row.h"
#include "pages/account/auth_page_frame.h"
#include "pages/account/error_banner.h"
#include "pages/account/login_busy_button.h"
#include "pages/account/login_submit_button.h"
#include "pages/account/register_loading_view.h"
#include "pages/account/send_code_button.h"

RegisterPage::RegisterPage(AccountServices services, RegisterTiming timing, QWidget* parent)
    : QWidget(parent), services_(services), state_(new RegisterPageState(services, timing, this)) {
  setObjectName(QStringLiteral("registerPage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  body_ = new QStackedWidget;
  body_->addWidget(new RegisterLoadingView(body_));
  // The order counts: render() picks index 0 for loading and 1 for the form.
  body_->addWidget(buildForm());
  auto* frame = new AuthPageFrame(
      {&AppMessages::createAccount, &AppMessages::createAccount, &AppMessages::joinUs, {}}, body_,
      this);
  layout->addWidget(frame);
  auto* back = new AuthBackButton;
  connect(back, &QToolButton::clicked, this, [this] { services_.routes.popRoute(); });
  frame->setCorners(back, nullptr);
  // Connected after buildForm(), since render() uses the widgets made there without a null check.
  connect(state_, &RegisterPageState::changed, this, &RegisterPage::render);
  followLook(*this, [this](const Look&) { render(); });
}

QWidget* RegisterPage::buildForm() {
  auto* form = new QWidget;
  form->setObjectName(QStringLiteral("registerForm"));
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  banner_ = new ErrorBanner(form);
  column->addWidget(banner_);
  email_ = new AccountTextField(&AppMessages::email, &AppMessages::pleaseInputFullEmail, form);
  email_->setObjectName(QStringLiteral("emailField"));
  email_->setLeadingIcon(account_icons::email);
  suffix_ = new QComboBox(form);
  suffix_->setObjectName(QStringLiteral("suffixPicker"));
  // The placeholder is plain text, not a bound message, so it is set again when the look or
  // language changes.
  followLook(*suffix_, [this](const Look&) {
    suffix_->setPlaceholderText(u'@' + appMessages().domainInput());
  });
  email_->addTrailing(suffix_);
  column->addWidget(email_);
  connect(email_->edit(), &QLineEdit::textChanged, state_, &RegisterPageState::updateRegisterEmail);
  // textActivated comes from the user's choice alone, so the setCurrentIndex() in render() does
  // not report back as a selection.
  connect(suffix_, &QComboBox::textActivated, state_, &RegisterPageState::selectEmailSuffix);
  password_ = new PasswordInput(false, form);
  password_->setObjectName(QStringLiteral("passwordField"));
  column->addWidget(password_);
  connect(password_->edit(), &QLineEdit::textChanged, state_, &RegisterPageState::setPassword);
  invite_ =
      new AccountTextField(&AppMessages::inviteCodeInput, &AppMessages::inviteCodeInputDesc, form);
  invite_->setObjectName(QStringLiteral("inviteField"));
  column->addWidget(invite_);
  connect(invite_->edit(), &QLineEdit::textChanged, state_, &RegisterPageState::setInviteCode);
  // Enter in the invite field moves the focus on rather than submitting.
  connect(invite_->edit(), &QLineEdit::returnPressed, invite_, [this] { focusNextChild(); });
  code_ = new AccountTextField(&AppMessages::emailVerificationCode,
                               &AppMessages::emailVerificationCode, form);
  code_->setObjectName(QStringLiteral("emailCodeField"));
  // The loading flag is passed as a function, so the button can read the current value, not the
  // one at construction.
  send_ = new SendCodeButton(
      state_->countdown(), [this] { return state_->fields().isLoading; },
      [this] { auto send = state_->sendRegisterEmailCode(); }, form);
  code_->addTrailing(send_);
  column->addWidget(code_);
  connect(code_->edit(), &QLineEdit::textChanged, state_, &RegisterPageState::setEmailCode);
  busy_ = new LoginBusyButton(form);
  submit_ = new LoginSubmitButton(
      [this] {
        password_->validate();
        // The task may be dropped here: a QCoro coroutine starts at the call and runs on without
        // its handle.
        auto submit = state_->submitRegister();
      },
      &AppMessages::register_, form);
  column->addWidget(busy_);
  column->addWidget(submit_);
  column->addLayout(backToLoginRow(&AppMessages::alreadyHaveAccount, form,
                                   [this] { services_.routes.popRoute(); }));
  return form;
}

void RegisterPage::render() {
  const RegisterPageState::Fields& f = state_->fields();
  body_->setCurrentIndex(f.isConfigLoading ? 0 : 1);
  banner_->showText(f.errorMessage, account_icons::errorOutline);
  const RegisterEmail& email = state_->email();
  const bool suffixes = !email.suffixes().isEmpty();
  email_->setHint(suffixes ? UiText(&AppMessages::emailInput)
                           : UiText(&AppMessages::pleaseInputFullEmail));
  if (suffix_->count() != email.suffixes().size()) {
    suffix_->clear();
    suffix_->addItems(email.suffixes());
  }
  // A selection that is not in the list gives -1, which leaves no current item and shows the
  // placeholder.
  suffix_->setCurrentIndex(
      int(email.suffixes().indexOf(email.selectedSuffix().value_or(QString()))));
  suffix_->setVisible(suffixes);
  email_->showError(f.emailError);
  // A forced invite changes hint and caption here; the error text comes from the state.
  const bool force = f.config.isInviteForce;
  invite_->setHint(force ? UiText(&AppMessages::inviteCodeInputRequiredDesc)
                         : UiText(&AppMessages::inviteCodeInputDesc));
  invite_->setCaption(force ? UiText(&AppMessages::inviteCodeInputRequired)
                            : UiText(&AppMessages::inviteCodeInput));
  // Setting equal text would move the cursor to the end on every render; a different text goes
  // back through textChanged to setInviteCode().
  if (invite_->edit()->text() != f.inviteCode) invite_->edit()->setText(f.inviteCode);
  invite_->showError(f.inviteCodeError);
  code_->setVisible(f.config.isEmailVerify);
  code_->showError(f.emailCodeError);
  send_->refresh();
  // Exactly one of the two buttons is set visible, so they take turns in the same place of the
  // form.
  busy_->setVisible(f.isLoading);
  submit_->setVisible(!f.isLoading);
}
