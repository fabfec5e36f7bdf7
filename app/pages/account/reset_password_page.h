/*
 * Declares the password reset form as a widget around one ResetPasswordPageState, whose fields
 * render() shows in the controls.
 */
#pragma once

#include <QWidget>
#include <chrono>

#include "pages/account/account_services.h"

class AccountTextField;
class ErrorBanner;
class LoginBusyButton;
class LoginSubmitButton;
class ResetPasswordPageState;
class SendCodeButton;

// The screen under "/reset_password": an e-mail code, then a new password with it.
class ResetPasswordPage : public QWidget {
  Q_OBJECT

 public:
  explicit ResetPasswordPage(AccountServices services,
                             std::chrono::milliseconds tick = std::chrono::seconds(1),
                             QWidget* parent = nullptr);

  ResetPasswordPageState& state() const { return *state_; }

 private:
  QWidget* buildForm();
  void render();

  AccountServices services_;
  // Created in the constructor with the page as its QObject parent, so it is deleted with the
  // page. A reference taken from state() must not be kept longer.
  ResetPasswordPageState* state_;
  ErrorBanner* banner_ = nullptr;
  AccountTextField* email_ = nullptr;
  AccountTextField* code_ = nullptr;
  AccountTextField* password_ = nullptr;
  SendCodeButton* send_ = nullptr;
  LoginBusyButton* busy_ = nullptr;
  LoginSubmitButton* submit_ = nullptr;
};
