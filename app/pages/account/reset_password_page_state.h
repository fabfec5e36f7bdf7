#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

#include "pages/account/account_services.h"
#include "pages/account/code_countdown.h"

// The password reset page's state: an e-mail code for the account's address, then the new
// password with that code. Nothing is stored and nobody is signed in here.
class ResetPasswordPageState : public QObject {
  Q_OBJECT

 public:
  struct Fields {
    QString email;
    QString emailCode;
    QString newPassword;
    std::optional<QString> emailError;
    std::optional<QString> emailCodeError;
    std::optional<QString> newPasswordError;
    bool isLoading = false;
    bool obscureNewPassword = true;
    std::optional<QString> errorMessage;
  };

  explicit ResetPasswordPageState(AccountServices services,
                                  std::chrono::milliseconds tick = std::chrono::seconds(1),
                                  QObject* parent = nullptr);

  const Fields& fields() const { return fields_; }
  CodeCountdown& countdown() { return countdown_; }

  void setEmail(const QString& text) { fields_.email = text; }
  void setEmailCode(const QString& text) { fields_.emailCode = text; }
  void setNewPassword(const QString& text) { fields_.newPassword = text; }
  void toggleObscureNewPassword();

  QCoro::Task<> sendResetEmailCode();
  QCoro::Task<> submitResetPassword();

 signals:
  void changed();
  // The reset succeeded: the page closes.
  void finished();

 private:
  bool validateForm();
  void setState(const std::function<void(Fields&)>& change);

  AccountServices services_;
  Fields fields_;
  CodeCountdown countdown_;
};
