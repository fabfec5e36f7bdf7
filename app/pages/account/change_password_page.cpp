/*
 * Builds the change password form and keeps it in step with its state object. Typing goes one way,
 * from the line edits into the setters of the state; the state's changed signal comes back to
 * render(), which rereads the fields and sets the error texts and the visible button. The
 * passwords are not written back into the edits. The state is a QObject child of the page, so it
 * lives no longer than the page does.
 */
#include "pages/account/change_password_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "controls/look_bindings.h"
#include "controls/material_icon.h"
#include "controls/page_title_bar.h"
#include "pages/account/account_icons.h"
#include "pages/account/account_text_field.h"
#include "pages/account/change_password_page_state.h"
#include "pages/account/login_busy_button.h"
#include "pages/account/login_submit_button.h"

namespace {

QWidget* header(QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setSpacing(8);
  auto* emblem = new QLabel(box);
  bindIcon(*emblem, account_icons::vpnKey, &ColorScheme::primary, 48);
  column->addWidget(emblem, 0, Qt::AlignHCenter);
  auto* title = new QLabel(box);
  bindText(*title, &AppMessages::changePassword);
  bindPixelFont(*title, 22, QFont::Bold);
  column->addWidget(title, 0, Qt::AlignHCenter);
  auto* line = new QLabel(box);
  bindText(*line, &AppMessages::pleaseInputCurrentAndNewPassword);
  line->setForegroundRole(QPalette::PlaceholderText);
  line->setWordWrap(true);
  line->setAlignment(Qt::AlignCenter);
  column->addWidget(line);
  return box;
}

// The label and hint are taken by value and moved into the field. The name is read as Latin-1 and
// becomes the object name, by which findChild can tell the three otherwise alike fields apart.
AccountTextField* passwordField(UiText label, UiText hint, const char* name, QWidget* parent) {
  auto* field = new AccountTextField(std::move(label), std::move(hint), parent);
  field->setObjectName(QString::fromLatin1(name));
  field->setLeadingIcon(MaterialIcon::lock);
  field->makeSecret();
  return field;
}

}  // namespace

ChangePasswordPage::ChangePasswordPage(AccountServices services, QWidget* parent)
    : QWidget(parent), state_(new ChangePasswordPageState(std::move(services), this)) {
  setObjectName(QStringLiteral("changePasswordPage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new PageTitleBar(&AppMessages::changePassword, true, this));
  // Has no parent at first: setWidget() below puts it into the scroll area, which then owns it.
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(24, 32, 24, 32);
  column->setSpacing(16);
  column->addWidget(header(body));
  current_ = passwordField(&AppMessages::currentPassword, &AppMessages::pleaseInputCurrentPassword,
                           "currentPasswordField", body);
  next_ = passwordField(&AppMessages::newPassword, &AppMessages::pleaseInputNewPassword,
                        "newPasswordField", body);
  confirm_ = passwordField(&AppMessages::confirmNewPassword, &AppMessages::inputNewPasswordAgain,
                           "confirmPasswordField", body);
  for (AccountTextField* field : {current_, next_, confirm_}) column->addWidget(field);
  // These setters store the text without emitting changed, so typing does not run render(), and an
  // error on show stays until the next submit checks the form again.
  connect(current_->edit(), &QLineEdit::textChanged, state_,
          &ChangePasswordPageState::setCurrentPassword);
  connect(next_->edit(), &QLineEdit::textChanged, state_, &ChangePasswordPageState::setNewPassword);
  connect(confirm_->edit(), &QLineEdit::textChanged, state_,
          &ChangePasswordPageState::setConfirmPassword);
  busy_ = new LoginBusyButton(body);
  // The task goes out of scope at once, but a QCoro task starts when called and runs on without
  // its handle. Its outcome comes back through changed and the overlay message, not through this
  // lambda.
  submit_ = new LoginSubmitButton([this] { auto submit = state_->submitChangePassword(); },
                                  &AppMessages::confirmModify, body);
  column->addWidget(busy_);
  column->addWidget(submit_);
  column->addStretch();
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  // Lets the body take the viewport's width; the stretch at the end of its column keeps the form
  // at the top when the viewport is taller.
  scroll->setWidgetResizable(true);
  scroll->setWidget(body);
  layout->addWidget(scroll);
  connect(state_, &ChangePasswordPageState::changed, this, &ChangePasswordPage::render);
  // No signal has been sent yet, so this first call sets the starting look: isLoading is false,
  // which hides the busy button and shows the submit button.
  render();
}

void ChangePasswordPage::render() {
  const auto& f = state_->fields();
  current_->showError(f.currentPasswordError);
  next_->showError(f.newPasswordError);
  confirm_->showError(f.confirmPasswordError);
  // The two buttons swap places on one flag, so just one is on show, and there is no submit button
  // to press while a change runs.
  busy_->setVisible(f.isLoading);
  submit_->setVisible(!f.isLoading);
}
