#pragma once

#include <QWidget>
#include <chrono>

#include "pages/account/account_services.h"

class AccountTextField;
class AuthPageFrame;
class ErrorBanner;
class LoginBusyButton;
class LoginPageState;
class LoginPendingButton;
class LoginQuickSettingsRow;
class LoginSubmitButton;
class CircularProgress;
class QCheckBox;
class QLabel;
class QToolButton;

// The screen under "/login": the sign-in form in the wide or narrow layout, the quick
// settings, and the configuration retry area while no API host is known.
class LoginPage : public QWidget {
  Q_OBJECT

 public:
  explicit LoginPage(AccountServices services,
                     std::chrono::milliseconds tick = std::chrono::seconds(1),
                     QWidget* parent = nullptr);

  LoginPageState& state() const { return *state_; }

 protected:
  // Return on a check box signs in, as it does in the password field.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* buildForm();
  QWidget* buildRetryArea();
  void render();
  void renderCountdown();
  void showProbeDetails(const QString& details);

  AccountServices services_;
  LoginPageState* state_;
  AuthPageFrame* frame_ = nullptr;
  ErrorBanner* banner_ = nullptr;
  AccountTextField* email_ = nullptr;
  AccountTextField* password_ = nullptr;
  QCheckBox* rememberMe_ = nullptr;
  QCheckBox* autoLogin_ = nullptr;
  LoginBusyButton* busy_ = nullptr;
  LoginPendingButton* pending_ = nullptr;
  LoginSubmitButton* submit_ = nullptr;
  QWidget* retryArea_ = nullptr;
  QWidget* pill_ = nullptr;
  QLabel* pillText_ = nullptr;
  QToolButton* retry_ = nullptr;
  QToolButton* customerService_ = nullptr;
  CircularProgress* retryRing_ = nullptr;
  LoginQuickSettingsRow* quick_ = nullptr;
};
