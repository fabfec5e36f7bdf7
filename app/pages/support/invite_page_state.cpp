/*
 * Holds the invite page's data and runs its requests to the panel as coroutines. A load sets its
 * flag, emits changed, waits, stores a result or an error text, and emits changed again. Withdraw
 * and transfer open a dialog through the InviteDialogs callbacks, and submitWithdrawal and
 * submitTransfer then send what was entered. The object can be destroyed during any wait, so a
 * QPointer to it is checked before members are used again.
 */
#include "pages/support/invite_page_state.h"

#include <QClipboard>
#include <QCoroTimer>
#include <QGuiApplication>
#include <QPointer>

#include "base/atomic_file_write.h"
#include "l10n/message_catalogue.h"
#include "pages/support/commission_amount.h"
#include "pages/support/invite_link.h"
#include "panel/api_host_resolver.h"
#include "panel/panel_api_client.h"
#include "panel/panel_error.h"
#include "panel/user_info_response.h"
#include "platform/app_directories.h"

namespace {

// In microseconds: three seconds between attempts to create a code, two between presses of
// withdraw or of transfer.
constexpr qint64 kCreateGapMicros = 3'000'000;
constexpr qint64 kMoveGapMicros = 2'000'000;

QString failureText(std::exception_ptr error) { return failureTextForm(error); }

}  // namespace

// Withdraw and transfer have separate gates, so pressing one does not hold back the other.
InvitePageState::InvitePageState(PanelApiClient& panel, InviteDialogs dialogs, SupportTiming timing,
                                 QObject* parent)
    : QObject(parent),
      panel_(panel),
      dialogs_(std::move(dialogs)),
      createGate_(kCreateGapMicros, timing.clock),
      withdrawGate_(kMoveGapMicros, timing.clock),
      transferGate_(kMoveGapMicros, timing.clock) {}

QCoro::Task<> InvitePageState::loadInviteData() {
  QPointer<InvitePageState> self = this;
  loadingInvites_ = true;
  inviteError_.reset();
  emit changed();
  std::exception_ptr error;
  // Both answers are kept in locals until both requests have succeeded. If the second fails, the
  // previous codes and balances stay as they were, so the two never come from different loads.
  std::optional<InviteCodeResponse> data;
  std::optional<UserInfo> user;
  try {
    data = InviteCodeResponse::fromJson(co_await panel_.fetchInviteCodes());
    // The second request goes through panel_, a member, so the object must be known to be alive
    // before it starts.
    if (!self) co_return;
    user = (co_await panel_.fetchUserInfo()).data;
  } catch (...) {
    error = std::current_exception();
  }
  if (!self) co_return;
  loadingInvites_ = false;
  if (error) {
    inviteError_ = failureText(error);
  } else {
    inviteData_ = data;
    userInfo_ = user;
  }
  emit changed();
}

QCoro::Task<> InvitePageState::loadCommissionRecords() {
  QPointer<InvitePageState> self = this;
  loadingRecords_ = true;
  recordsError_.reset();
  emit changed();
  std::exception_ptr error;
  std::optional<CommissionRecordsResponse> records;
  try {
    records = CommissionRecordsResponse::fromJson(co_await panel_.fetchCommissionRecords());
  } catch (...) {
    error = std::current_exception();
  }
  if (!self) co_return;
  loadingRecords_ = false;
  // A failed reload leaves the earlier records in place; only the error text is new.
  if (error)
    recordsError_ = failureText(error);
  else
    recordsResponse_ = records;
  emit changed();
}

QCoro::Task<> InvitePageState::requestNewInviteCode() {
  const AppMessages& m = appMessages();
  if (!createGate_.allow()) {
    emit message(m.createInviteCodeBusy());
    co_return;
  }
  QPointer<InvitePageState> self = this;
  // The loading flag is raised before the code is created, so the page shows one unbroken loading
  // phase over creation and reload.
  loadingInvites_ = true;
  inviteError_.reset();
  emit changed();
  std::exception_ptr error;
  try {
    co_await panel_.createInviteCode();
  } catch (...) {
    error = std::current_exception();
  }
  if (!self) co_return;
  if (error) {
    inviteError_ = failureText(error);
    // loadInviteData, which would clear the flag, is not reached on this path, so it is cleared
    // here; otherwise the page would go on loading.
    loadingInvites_ = false;
    emit changed();
    emit message(m.createInviteCodeFailed() + QStringLiteral(": ") + *inviteError_);
    co_return;
  }
  co_await loadInviteData();
  // The message is about the creation. If the reload failed, that shows separately through
  // inviteError_.
  if (self) emit message(m.createInviteCodeSuccess());
}

QString InvitePageState::inviteLink(const QString& code) const {
  const auto& config = panel_.resolver().currentRemoteConfig();
  return buildInviteLink(config ? config->inviteLink : QString(), panel_.currentApiBaseUrl(), code);
}

void InvitePageState::copyInviteText(const QString& code) {
  const AppMessages& m = appMessages();
  const auto& config = panel_.resolver().currentRemoteConfig();
  if (!config) {
    emit message(m.copyInviteCodeFailed() + QStringLiteral(": ") + m.cannotGetConfigError());
    return;
  }
  // With an empty configured link the bare code is copied; inviteLink() would fall back to the API
  // host's register address instead.
  QGuiApplication::clipboard()->setText(config->inviteLink.isEmpty() ? code : inviteLink(code));
  emit message(m.copyInviteCodeSuccess());
}

// The arguments are taken by value because they must outlive the caller while the save dialog is
// open. An empty image or a dialog already closed ends the call without a message.
QCoro::Task<> InvitePageState::saveInviteQrImage(QByteArray png, QString code,
                                                 std::function<bool()> dialogOpen,
                                                 std::function<void()> closeDialog) {
  if (png.isEmpty() || !dialogOpen()) co_return;
  QPointer<InvitePageState> self = this;
  const QString save = appMessages().save();
  std::optional<QString> path;
  std::optional<QString> failure;
  try {
    path = co_await dialogs_.chooseSavePath(inviteQrFileName(code),
                                            AppDirectories::instance().downloadsDirectory());
    if (path) failure = writeFileAtomically(*path, png);
  } catch (...) {
    failure = failureText(std::current_exception());
  }
  // The file may already be written by now; this check only guards the message and the closing of
  // the dialog.
  if (!self || !dialogOpen()) co_return;
  closeDialog();
  if (failure)
    emit message(save + QStringLiteral("失败: ") + *failure);
  else
    emit message(save + (path ? QStringLiteral("成功") : QStringLiteral("失败")));
}

QCoro::Task<> InvitePageState::onWithdrawPressed() {
  // A press too soon after the last gets a message. One that passes the gate while the dialog is
  // still open is dropped silently by the busy check below.
  if (!withdrawGate_.allow()) {
    emit floatingMessage(appMessages().operationTooFrequent());
    co_return;
  }
  if (withdrawBusy_) co_return;
  QPointer<InvitePageState> self = this;
  withdrawBusy_ = true;
  emit changed();
  co_await openWithdrawDialog();
  if (!self) co_return;
  withdrawBusy_ = false;
  emit changed();
}

// Runs under withdrawBusy_, set by its caller, so the flag covers both the fetch of the methods
// and the dialog.
QCoro::Task<> InvitePageState::openWithdrawDialog() {
  QPointer<InvitePageState> self = this;
  const AppMessages& m = appMessages();
  QList<QString> methods;
  std::optional<QString> failure;
  try {
    const Json config = co_await panel_.fetchCommConfig();
    const auto found = config.find("withdraw_methods");
    // A missing or wrongly typed list is thrown as an error so that it ends in the same message as
    // a failed request. A valid but empty list is different: it means withdrawal is turned off.
    if (found == config.end() || !found->is_array())
      throw PanelError(QStringLiteral("withdraw_methods is not a list"));
    for (const Json& method : *found)
      methods.append(method.is_string() ? method.get<QString>()
                                        : QString::fromStdString(method.dump()));
  } catch (...) {
    failure = failureText(std::current_exception());
  }
  if (!self) co_return;
  if (failure) {
    emit message(m.getWithdrawConfigFailed() + QStringLiteral(":") + *failure);
    co_return;
  }
  if (methods.isEmpty()) {
    emit message(m.disableWithdraw());
    co_return;
  }
  co_await dialogs_.withdraw(methods);
}

// Returns true only if the panel accepted the request and the dialog is still open. An account of
// nothing but spaces is refused before any request is made.
QCoro::Task<bool> InvitePageState::submitWithdrawal(QString account, QString method,
                                                    std::function<bool()> dialogOpen) {
  const AppMessages& m = appMessages();
  const QString trimmed = account.trimmed();
  if (trimmed.isEmpty()) {
    emit fieldError(m.pleaseInputCollectionAccount());
    co_return false;
  }
  QPointer<InvitePageState> self = this;
  std::optional<QString> failure;
  bool accepted = false;
  try {
    accepted = co_await panel_.withdrawCommission(trimmed, method);
  } catch (...) {
    failure = failureText(std::current_exception());
  }
  if (!self || !dialogOpen()) co_return false;
  if (accepted) {
    emit message(m.withdrawSubmit());
    // The reload is started but not awaited, so the dialog gets its answer without waiting for the
    // new balances.
    loadInviteData();
    co_return true;
  }
  // A thrown error adds its reason; a plain refusal by the panel has none to add.
  emit message(failure ? m.withdrawFailed() + QStringLiteral(":") + *failure : m.withdrawFailed());
  co_return false;
}

QCoro::Task<> InvitePageState::onTransferPressed() {
  if (!transferGate_.allow()) {
    emit floatingMessage(appMessages().operationTooFrequent());
    co_return;
  }
  if (transferBusy_) co_return;
  QPointer<InvitePageState> self = this;
  transferBusy_ = true;
  emit changed();
  // Unlike withdrawal, nothing has to be fetched first, so the dialog opens directly.
  co_await dialogs_.transfer();
  if (!self) co_return;
  transferBusy_ = false;
  emit changed();
}

QCoro::Task<bool> InvitePageState::submitTransfer(QString amountText,
                                                  std::function<bool()> dialogOpen) {
  const AppMessages& m = appMessages();
  const std::optional<qint64> cents = parseTransferCents(amountText);
  if (!cents) {
    emit message(m.pleaseInputAmount());
    co_return false;
  }
  // The whole balance may be moved: with 1050 cents available, 1050 passes and 1051 is refused
  // before any request.
  if (*cents > commissionBalance()) {
    emit message(m.amountMoreThanBalance());
    co_return false;
  }
  QPointer<InvitePageState> self = this;
  std::optional<QString> failure;
  bool accepted = false;
  try {
    accepted = co_await panel_.transferCommission(*cents);
  } catch (...) {
    failure = failureText(std::current_exception());
  }
  if (!self || !dialogOpen()) co_return false;
  if (accepted) {
    emit message(m.transferSuccess());
    loadInviteData();
    co_return true;
  }
  emit message(failure ? m.transferFailed() + QStringLiteral(": ") + *failure : m.transferFailed());
  co_return false;
}
