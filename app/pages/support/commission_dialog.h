#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

#include "controls/dialog_frame.h"

class FormField;
class InvitePageState;
class QComboBox;
class QProgressBar;
class QPushButton;

// The withdraw dialog (with collection methods) or the transfer dialog (without); the
// confirmation runs the state's submission and closes the dialog when it was accepted.
class CommissionDialog : public DialogFrame {
  Q_OBJECT

 public:
  static CommissionDialog* withdraw(InvitePageState& state, const QString& balanceText,
                                    const QList<QString>& methods);
  static CommissionDialog* transfer(InvitePageState& state, const QString& balanceText,
                                    const QString& currencySymbol);

  FormField* field() const { return field_; }
  QComboBox* methods() const { return methods_; }
  QPushButton* confirm() const { return confirm_; }

 private:
  CommissionDialog(InvitePageState& state, const QString& title, const QString& balanceText);
  void finish(const QString& fieldLabel, const std::optional<QString>& prefix,
              const QString& confirmText);
  QCoro::Task<> submit();
  void setSubmitting(bool on);

  InvitePageState& state_;
  QWidget* content_;
  QComboBox* methods_ = nullptr;
  FormField* field_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* confirm_ = nullptr;
};
