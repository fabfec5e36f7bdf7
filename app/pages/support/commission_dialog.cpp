/*
 * Builds the withdraw and transfer dialogs from one shared frame and runs their submission. A
 * factory creates the dialog with its balance line, withdraw adds the method picker, and finish()
 * appends the input, the progress bar and the buttons. Confirming awaits the page state's
 * submission; rejected input leaves the dialog open, and field errors come back through the
 * state's fieldError signal.
 */
#include "pages/support/commission_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/form_field.h"
#include "controls/look_bindings.h"
#include "controls/overlay_route.h"
#include "l10n/message_catalogue.h"
#include "pages/support/invite_page_state.h"

CommissionDialog::CommissionDialog(InvitePageState& state, const QString& title,
                                   const QString& balanceText)
    : DialogFrame(UiText::fixed(title)), state_(state), content_(new QWidget(this)) {
  auto* layout = new QVBoxLayout(content_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel(
      appMessages().currentCommissionBalance() + QStringLiteral(":") + balanceText, content_));
  content_->setMinimumWidth(300);
}

// Must run once, after any extra rows were added, because rows appear in the order they are added.
// The field, progress bar and buttons that the other methods use are null until then.
void CommissionDialog::finish(const QString& fieldLabel, const std::optional<QString>& prefix,
                              const QString& confirmText) {
  auto* layout = static_cast<QVBoxLayout*>(content_->layout());
  field_ = new FormField({fieldLabel, {}, std::nullopt, 1, true, prefix}, {}, content_);
  layout->addWidget(field_);
  progress_ = new QProgressBar(content_);
  // An equal minimum and maximum turn the bar into a busy indicator, as the submission reports no
  // progress.
  progress_->setRange(0, 0);
  progress_->setTextVisible(false);
  progress_->hide();
  layout->addWidget(progress_);
  setContent(content_);
  cancel_ = addAction(&AppMessages::cancel);
  confirm_ = addAction(UiText::fixed(confirmText), ActionStyle::filled);
  connect(cancel_, &QPushButton::clicked, this, [this] { OverlayRoute::close(this, false); });
  connect(confirm_, &QPushButton::clicked, this, [this] { submit(); });
  connect(field_, &FormField::submitted, this, [this] { submit(); });
  // Editing clears the error, so a message does not linger beside text it no longer describes.
  connect(field_, &FormField::edited, this, [this] { field_->showError(std::nullopt); });
  // With the field as context, the connection ends with it even though the state can live on.
  connect(&state_, &InvitePageState::fieldError, field_,
          [this](const QString& text) { field_->showError(text); });
}

CommissionDialog* CommissionDialog::withdraw(InvitePageState& state, const QString& balanceText,
                                             const QList<QString>& methods) {
  const AppMessages& m = appMessages();
  auto* dialog = new CommissionDialog(state, m.withdraw(), balanceText);
  auto* layout = static_cast<QVBoxLayout*>(dialog->content_->layout());
  layout->addWidget(textLabel(&AppMessages::collectionMethod, dialog->content_));
  dialog->methods_ = new QComboBox(dialog->content_);
  dialog->methods_->addItems(methods);
  layout->addWidget(dialog->methods_);
  dialog->finish(m.collectionAccount(), std::nullopt, m.confirmWithdraw());
  // An error may concern the chosen method as well as the account, so changing the method clears
  // it too.
  connect(dialog->methods_, &QComboBox::currentIndexChanged, dialog,
          [dialog] { dialog->field_->showError(std::nullopt); });
  return dialog;
}

CommissionDialog* CommissionDialog::transfer(InvitePageState& state, const QString& balanceText,
                                             const QString& currencySymbol) {
  const AppMessages& m = appMessages();
  auto* dialog = new CommissionDialog(state, m.transferToBalance(), balanceText);
  dialog->finish(m.amountToTransfer(), currencySymbol, m.confirmTransfer());
  return dialog;
}

// The confirm button's enabled state is also the busy flag that submit() tests, so the two must
// stay tied together.
void CommissionDialog::setSubmitting(bool on) {
  progress_->setVisible(on);
  cancel_->setEnabled(!on);
  confirm_->setEnabled(!on);
}

// Reached from both the button and the field's own submit signal. The latter is not stopped by a
// disabled button, hence the check at the top that keeps a second submission from starting while
// one runs.
QCoro::Task<> CommissionDialog::submit() {
  if (!confirm_->isEnabled()) co_return;
  // The dialog can be destroyed during the await. The state gets the same check as a callback, and
  // no member may be touched afterwards until the pointer has been tested.
  QPointer<CommissionDialog> self = this;
  const std::function<bool()> open = [self] { return !self.isNull(); };
  const QString text = field_->text();
  setSubmitting(true);
  // The method picker exists only in the withdraw dialog, so its presence selects the kind of
  // submission.
  const bool accepted = methods_
                            ? co_await state_.submitWithdrawal(text, methods_->currentText(), open)
                            : co_await state_.submitTransfer(text, open);
  if (!self) co_return;
  setSubmitting(false);
  if (accepted) OverlayRoute::close(this, true);
}
