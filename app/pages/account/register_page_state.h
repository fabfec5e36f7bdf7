#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

#include "pages/account/account_services.h"
#include "pages/account/code_countdown.h"
#include "pages/account/guest_config.h"
#include "pages/account/register_email.h"

// The registration page's waits: the code countdown's step and the invitation code's fill.
struct RegisterTiming {
  std::chrono::milliseconds tick = std::chrono::seconds(1);
  std::chrono::milliseconds inviteFillDelay = std::chrono::milliseconds(500);
};

// The registration page's state: the guest configuration, the invitation code from the
// clipboard, the e-mail code and the registration that signs in with the new account.
class RegisterPageState : public QObject {
  Q_OBJECT

 public:
  struct Fields {
    QString password;
    QString inviteCode;
    QString emailCode;
    std::optional<QString> emailError;
    std::optional<QString> passwordError;
    std::optional<QString> inviteCodeError;
    std::optional<QString> emailCodeError;
    bool isLoading = false;
    std::optional<QString> errorMessage;
    bool isConfigLoading = true;
    RegisterConfig config;
  };

  explicit RegisterPageState(AccountServices services, RegisterTiming timing = {},
                             QObject* parent = nullptr);

  const Fields& fields() const { return fields_; }
  const RegisterEmail& email() const { return email_; }
  CodeCountdown& countdown() { return countdown_; }

  void updateRegisterEmail(const QString& typed);
  void selectEmailSuffix(const QString& suffix);
  void setPassword(const QString& text) { fields_.password = text; }
  void setInviteCode(const QString& text) { fields_.inviteCode = text; }
  void setEmailCode(const QString& text) { fields_.emailCode = text; }

  QCoro::Task<> sendRegisterEmailCode();
  QCoro::Task<> submitRegister();

 signals:
  void changed();
  // The invitation code taken from the clipboard.
  void inviteCodeFilled(const QString& code);

 private:
  QCoro::Task<> loadRegisterConfig();
  QCoro::Task<> checkClipboardInviteCode();
  bool validateForm();
  void setState(const std::function<void(Fields&)>& change);

  AccountServices services_;
  RegisterTiming timing_;
  Fields fields_;
  RegisterEmail email_;
  CodeCountdown countdown_;
};
