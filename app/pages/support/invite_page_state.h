#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <functional>
#include <optional>

#include "pages/support/action_gate.h"
#include "pages/support/invite_records.h"
#include "pages/support/support_timing.h"
#include "panel/user_info.h"

class PanelApiClient;

// Asks where to save a file (suggested name, folder to start in); none when cancelled.
using SaveFileChooser =
    std::function<QCoro::Task<std::optional<QString>>(QString suggestedName, QString folder)>;

// The dialogs of the invitation page; each completes when its dialog has closed.
struct InviteDialogs {
  std::function<QCoro::Task<>(QList<QString> methods)> withdraw;
  std::function<QCoro::Task<>()> transfer;
  SaveFileChooser chooseSavePath;
};

// The invitation page: codes, statistics, balances, commission records, code creation behind
// a 3 s gate, copying, the QR image, and the commission's withdrawal and transfer.
class InvitePageState : public QObject {
  Q_OBJECT

 public:
  InvitePageState(PanelApiClient& panel, InviteDialogs dialogs, SupportTiming timing = {},
                  QObject* parent = nullptr);

  bool loadingInvites() const { return loadingInvites_; }
  const std::optional<QString>& inviteError() const { return inviteError_; }
  const std::optional<InviteCodeResponse>& inviteData() const { return inviteData_; }
  const std::optional<UserInfo>& userInfo() const { return userInfo_; }
  bool loadingRecords() const { return loadingRecords_; }
  const std::optional<QString>& recordsError() const { return recordsError_; }
  const std::optional<CommissionRecordsResponse>& recordsResponse() const {
    return recordsResponse_;
  }
  bool withdrawBusy() const { return withdrawBusy_; }
  bool transferBusy() const { return transferBusy_; }
  qint64 commissionBalance() const { return userInfo_ ? userInfo_->commissionBalance : 0; }
  bool canMoveCommission() const { return userInfo_ && userInfo_->commissionBalance != 0; }

  QCoro::Task<> loadInviteData();
  QCoro::Task<> loadCommissionRecords();
  QCoro::Task<> requestNewInviteCode();
  QString inviteLink(const QString& code) const;
  void copyInviteText(const QString& code);
  // Saves the captured QR card; `dialogOpen` tells whether the QR dialog is still open and
  // `closeDialog` closes it.
  QCoro::Task<> saveInviteQrImage(QByteArray png, QString code, std::function<bool()> dialogOpen,
                                  std::function<void()> closeDialog);

  QCoro::Task<> onWithdrawPressed();
  QCoro::Task<> onTransferPressed();
  // The dialogs' confirmations: true when the dialog should close. An error text for the
  // field goes out through `fieldError`.
  QCoro::Task<bool> submitWithdrawal(QString account, QString method,
                                     std::function<bool()> dialogOpen);
  QCoro::Task<bool> submitTransfer(QString amountText, std::function<bool()> dialogOpen);

 signals:
  void changed();
  void message(const QString& text);
  // The 1 s floating message of a refused press.
  void floatingMessage(const QString& text);
  void fieldError(const QString& text);

 private:
  QCoro::Task<> openWithdrawDialog();

  PanelApiClient& panel_;
  InviteDialogs dialogs_;
  ActionGate createGate_;
  ActionGate withdrawGate_;
  ActionGate transferGate_;
  bool loadingInvites_ = true;
  std::optional<QString> inviteError_;
  std::optional<InviteCodeResponse> inviteData_;
  std::optional<UserInfo> userInfo_;
  bool loadingRecords_ = false;
  std::optional<QString> recordsError_;
  std::optional<CommissionRecordsResponse> recordsResponse_;
  bool withdrawBusy_ = false;
  bool transferBusy_ = false;
};
