#pragma once

#include <QWidget>

#include "pages/account/account_services.h"

class AccountTextField;
class ChangePasswordPageState;
class LoginBusyButton;
class LoginSubmitButton;

// The change password page (a side page of the account menu, and "/change_password").
class ChangePasswordPage : public QWidget {
  Q_OBJECT

 public:
  explicit ChangePasswordPage(AccountServices services, QWidget* parent = nullptr);

  ChangePasswordPageState& state() const { return *state_; }

 private:
  void render();

  ChangePasswordPageState* state_;
  AccountTextField* current_;
  AccountTextField* next_;
  AccountTextField* confirm_;
  LoginBusyButton* busy_;
  LoginSubmitButton* submit_;
};
