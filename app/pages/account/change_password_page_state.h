/*
 * Keeps the form's data in one Fields value. A view reads it through fields(), writes the texts
 * through the setters and reads again on changed.
 */
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "pages/account/account_services.h"

// The change password page's state: the three fields, their checks and the change, after
// which the app signs out.
class ChangePasswordPageState : public QObject {
  Q_OBJECT

 public:
  // An error without a value means that the field passed the last check or has not been checked
  // yet.
  struct Fields {
    QString currentPassword;
    QString newPassword;
    QString confirmPassword;
    std::optional<QString> currentPasswordError;
    std::optional<QString> newPasswordError;
    std::optional<QString> confirmPasswordError;
    bool isLoading = false;
  };

  explicit ChangePasswordPageState(AccountServices services, QObject* parent = nullptr);

  const Fields& fields() const { return fields_; }
  // The three text setters do not emit changed: the edit already shows what was typed, and the
  // checks wait for submitChangePassword().
  void setCurrentPassword(const QString& text) { fields_.currentPassword = text; }
  void setNewPassword(const QString& text) { fields_.newPassword = text; }
  void setConfirmPassword(const QString& text) { fields_.confirmPassword = text; }

  QCoro::Task<> submitChangePassword();

 signals:
  void changed();

 private:
  bool validateForm();
  void setState(const std::function<void(Fields&)>& change);

  AccountServices services_;
  Fields fields_;
};
