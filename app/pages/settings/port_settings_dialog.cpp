/*
 * Shows one text field per listening port and writes the ports to patchClashConfigProvider only on
 * submit or a confirmed reset. Each edit goes into form_ and marks its field in checked_, after
 * which showErrors() refreshes the messages of the marked fields. Submitting marks them all, then
 * either stops at an invalid field or applies the form and closes. Resetting is a coroutine that
 * waits for the answer to a question first.
 */
#include "pages/settings/port_settings_dialog.h"

#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/animated_size.h"
#include "controls/cubic_curve.h"
#include "controls/expand_toggle_icon.h"
#include "controls/form_field.h"
#include "controls/overlay_host.h"
#include "controls/overlay_route.h"
#include "controls/page_context.h"
#include "controls/tip_dialog.h"
#include "model/settings_providers.h"

namespace {

constexpr int fieldGap = 24;
constexpr int submitGap = 4;
constexpr int columnChangeMs = 200;

}  // namespace

PortSettingsDialog::PortSettingsDialog(PageContext& context)
    : DialogFrame(&AppMessages::port),
      context_(context),
      form_(context.container.read(patchClashConfigProvider)),
      column_(nullptr),
      toggle_(new QToolButton),
      toggleIcon_(new ExpandToggleIcon(false, toggle_)) {
  setObjectName(QStringLiteral("portSettingsDialog"));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 8, 0, 0);
  column->setSpacing(fieldGap);
  for (int index = 0; index < PortSettingsForm::fieldCount; ++index) {
    const auto which = PortSettingsForm::Field(index);
    FormField::Settings settings;
    settings.label = PortSettingsForm::label(which);
    auto* input = new FormField(settings, form_.text(which), content);
    input->setObjectName(QStringLiteral("portField%1").arg(index));
    input->setVisible(which == PortSettingsForm::mixed);
    connect(input, &FormField::edited, this,
            [this, which](const QString& text) { edited(which, text); });
    connect(input, &FormField::submitted, this, &PortSettingsDialog::submitPorts);
    column->addWidget(input);
    fields_[index] = input;
  }
  column_ = new AnimatedSize(content, columnChangeMs, cubicCurve(0.25, 0.46, 0.45, 0.94));
  setContent(column_);
  // The icon lies on top of the button, so it has to let mouse events through for the button to be
  // clicked.
  toggleIcon_->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* toggleFace = new QVBoxLayout(toggle_);
  toggleFace->setContentsMargins(0, 0, 0, 0);
  toggleFace->addWidget(toggleIcon_, 0, Qt::AlignCenter);
  toggle_->setMinimumSize(40, 40);
  toggle_->setObjectName(QStringLiteral("portToggle"));
  toggle_->setAccessibleName(QStringLiteral("portToggle"));
  connect(toggle_, &QToolButton::clicked, this, [this] { setShowAllPorts(!showAllPorts_); });
  addLeadingAction(toggle_);
  QPushButton* reset = addAction(&AppMessages::reset);
  reset->setObjectName(QStringLiteral("portReset"));
  // The task is not awaited: the slot returns as soon as resetPorts() suspends on its question.
  connect(reset, &QPushButton::clicked, this, [this] { auto running = resetPorts(); });
  addActionGap(submitGap);
  QPushButton* submit = addAction(&AppMessages::submit);
  submit->setObjectName(QStringLiteral("portSubmit"));
  connect(submit, &QPushButton::clicked, this, &PortSettingsDialog::submitPorts);
  setShowAllPorts(false);
}

void PortSettingsDialog::setShowAllPorts(bool shown) {
  showAllPorts_ = shown;
  // Starts at 1 because field 0 is the mixed port, which stays visible in both states.
  for (int index = 1; index < PortSettingsForm::fieldCount; ++index)
    fields_[index]->setVisible(shown);
  toggleIcon_->setExpanded(shown);
}

void PortSettingsDialog::edited(PortSettingsForm::Field field, const QString& text) {
  form_.setText(field, text);
  // From its first edit on a field shows its message; untouched fields stay without one until
  // submitting.
  checked_.insert(field);
  showErrors();
}

void PortSettingsDialog::showErrors() {
  // Goes over all fields, not just the edited one, because a conflict depends on the other texts:
  // changing one port can raise or clear the message of another checked field.
  for (int index = 0; index < PortSettingsForm::fieldCount; ++index)
    fields_[index]->showError(
        checked_.contains(index) ? form_.validate(PortSettingsForm::Field(index)) : std::nullopt);
}

void PortSettingsDialog::submitPorts() {
  for (int index = 0; index < PortSettingsForm::fieldCount; ++index) checked_.insert(index);
  showErrors();
  // Hidden fields are checked too: one left invalid is shown rather than written.
  if (const std::optional<PortSettingsForm::Field> invalid = form_.firstInvalid()) {
    // firstInvalid() goes in enum order, so a faulty mixed port comes first and is already
    // visible. For one of the four others the hidden fields are opened, or its message could not
    // be seen.
    if (*invalid != PortSettingsForm::mixed && !showAllPorts_) setShowAllPorts(true);
    return;
  }
  const PortSettingsForm form = form_;
  // apply() starts from the record passed in at the update, so only the ports change in it.
  // Dereferencing its result relies on the firstInvalid() check above, since apply() returns none
  // for an invalid form.
  context_.container.notifier(patchClashConfigProvider)
      .updateNotifierState([form](const ClashConfig& patch) { return *form.apply(patch); });
  OverlayRoute::close(this, true);
}

QCoro::Task<> PortSettingsDialog::resetPorts() {
  const QPointer<PortSettingsDialog> self(this);
  auto* question = new TipDialog(&AppMessages::resetTip);
  QCoro::Task<std::optional<bool>> asking = context_.overlay.showDialog<bool>(question, this);
  const std::optional<bool> answer = co_await std::move(asking);
  // A question closed without an answer gives none, which also differs from true, so it leaves the
  // ports as they are just like a refusal.
  if (answer != true) co_return;
  context_.container.notifier(patchClashConfigProvider)
      .updateNotifierState([](const ClashConfig& patch) { return PortSettingsForm::reset(patch); });
  if (self) OverlayRoute::close(self, true);
}
