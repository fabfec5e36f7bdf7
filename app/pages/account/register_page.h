/*
 * Declares the registration form widget as a view over one RegisterPageState. The page holds
 * pointers to its controls and to that state, while callers reach the state through state().
 */
#pragma once

#include <QWidget>

#include "pages/account/account_services.h"
#include "pages/account/register_page_state.h"

class AccountTextField;
class ErrorBanner;
class LoginBusyButton;
class LoginSubmitButton;
class PasswordInput;
class QComboBox;
class QStackedWidget;
class SendCodeButton;

// The screen under "/register": the form the panel's guest configuration asks for.
class RegisterPage : public QWidget {
  Q_OBJECT

 public:
  explicit RegisterPage(AccountServices services, RegisterTiming timing = {},
                        QWidget* parent = nullptr);

  // Dereferences state_ unchecked. Unlike the control pointers, state_ has no default value, so
  // the constructor must set it before this is called.
  RegisterPageState& state() const { return *state_; }

 private:
  QWidget* buildForm();
  void render();

  AccountServices services_;
  RegisterPageState* state_;
  QStackedWidget* body_ = nullptr;
  ErrorBanner* banner_ = nullptr;
  AccountTextField* email_ = nullptr;
  QComboBox* suffix_ = nullptr;
  PasswordInput* password_ = nullptr;
  AccountTextField* invite_ = nullptr;
  AccountTextField* code_ = nullptr;
  SendCodeButton* send_ = nullptr;
  LoginBusyButton* busy_ = nullptr;
  LoginSubmitButton* submit_ = nullptr;
};
