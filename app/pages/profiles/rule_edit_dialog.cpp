/*
 * Shows one rule in editable widgets and copies each edit straight into a RuleEditForm, which
 * holds the values and checks them. The constructor fills the widgets from the form before
 * connecting their signals, so the filling cannot write back. Confirming asks the form for a rule
 * and either shows the field errors or closes the dialog with the result. The rule type is picked
 * in a second dialog, awaited in a coroutine that has to allow for this one being gone when it
 * resumes.
 */
#include "pages/profiles/rule_edit_dialog.h"

#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "base/enum_table.h"
#include "controls/form_field.h"
#include "controls/look_bindings.h"
#include "controls/options_dialog.h"
#include "controls/overlay_host.h"
#include "controls/overlay_route.h"
#include "l10n/message_catalogue.h"
#include "model/runtime_providers.h"
#include "profiles/snowflake_id_generator.h"
#include "state/provider_container.h"

namespace {

QStringList groupNamesOf(const QList<Group>& groups) {
  QStringList names;
  for (const Group& group : groups) names.append(group.name);
  return names;
}

QToolButton* chip(const QString& name, const QString& text, bool on) {
  auto* button = new QToolButton;
  button->setObjectName(name);
  button->setText(text);
  button->setCheckable(true);
  button->setChecked(on);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return button;
}

}  // namespace

// form_ is declared ahead of the widgets because content_, src_ and noResolve_ take their starting
// values from it. If reading the rule's line throws, it does so in form_, before those widgets are
// allocated, and the exception reaches whoever opens the dialog.
RuleEditDialog::RuleEditDialog(ProviderContainer& container, OverlayHost& overlays,
                               std::optional<Rule> rule)
    : DialogFrame(rule ? UiText(&AppMessages::editRule) : UiText(&AppMessages::addRule)),
      overlays_(overlays),
      form_(rule, groupNamesOf(container.read(groupsProvider))),
      actionButton_(new QPushButton),
      content_(new FormField(FormField::Settings{appMessages().content(), {}, {}, 1, true},
                             form_.content)),
      target_(new QComboBox),
      targetError_(new QLabel),
      options_(new QWidget),
      src_(chip(QStringLiteral("sourceIp"), appMessages().sourceIp(), form_.src)),
      noResolve_(chip(QStringLiteral("noResolve"), appMessages().noResolve(), form_.noResolve)) {
  setObjectName(QStringLiteral("ruleEditDialog"));
  auto* body = new QWidget;
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  actionButton_->setObjectName(QStringLiteral("ruleAction"));
  layout->addWidget(actionButton_, 0, Qt::AlignLeft);
  content_->setObjectName(QStringLiteral("ruleContent"));
  layout->addWidget(content_);
  auto* targetLabel = textLabel(&AppMessages::ruleTarget);
  layout->addWidget(targetLabel);
  target_->setObjectName(QStringLiteral("ruleTarget"));
  // A target outside the list can be typed, and NoInsert keeps that text from becoming an entry.
  // The completer belongs to the line edit, so it exists only once the box is editable.
  target_->setEditable(true);
  target_->setInsertPolicy(QComboBox::NoInsert);
  target_->completer()->setFilterMode(Qt::MatchContains);
  target_->completer()->setCompletionMode(QCompleter::PopupCompletion);
  bindAccessibleName(*target_, &AppMessages::ruleTarget);
  layout->addWidget(target_);
  targetError_->setObjectName(QStringLiteral("ruleTargetError"));
  targetError_->setVisible(false);
  layout->addWidget(targetError_);
  auto* optionRow = new QHBoxLayout(options_);
  optionRow->setContentsMargins(0, 0, 0, 0);
  optionRow->addWidget(src_);
  optionRow->addWidget(noResolve_);
  optionRow->addStretch(1);
  layout->addWidget(options_);
  setContent(body);
  QPushButton* confirmButton = addAction(&AppMessages::confirm);
  confirmButton->setObjectName(QStringLiteral("ruleConfirm"));

  showTargets(groupNamesOf(container.read(groupsProvider)));
  // Must follow showTargets, which puts back the box's own text, still empty at this point.
  target_->setCurrentText(form_.target);
  showAction();
  connect(actionButton_, &QPushButton::clicked, this, [this] { auto picking = pickAction(); });
  connect(content_, &FormField::edited, this,
          [this](const QString& text) { form_.content = text; });
  connect(content_, &FormField::submitted, this, &RuleEditDialog::confirm);
  connect(target_, &QComboBox::currentTextChanged, this,
          [this](const QString& text) { form_.target = text; });
  connect(src_, &QToolButton::toggled, this, [this](bool on) { form_.src = on; });
  connect(noResolve_, &QToolButton::toggled, this, [this](bool on) { form_.noResolve = on; });
  connect(confirmButton, &QPushButton::clicked, this, &RuleEditDialog::confirm);
  container.listen(groupsProvider, this, [this](const QList<Group>&, const QList<Group>& groups) {
    showTargets(groupNamesOf(groups));
  });
}

// Runs for the button and for a submit from the content field. The errors are shown on every
// attempt, so a message from an earlier try disappears once its field is right.
void RuleEditDialog::confirm() {
  std::optional<Rule> rule;
  try {
    rule = form_.submit([] { return nextId(); });
  } catch (const std::invalid_argument& error) {
    // An exception while the rule is being made is reported under the content field, and rule
    // stays empty, which keeps the dialog open.
    form_.contentError = QString::fromUtf8(error.what());
  }
  content_->showError(form_.contentError.isEmpty() ? std::nullopt
                                                   : std::optional<QString>(form_.contentError));
  targetError_->setText(form_.targetError);
  targetError_->setVisible(!form_.targetError.isEmpty());
  if (rule) OverlayRoute::close(this, QVariant::fromValue(*rule));
}

QCoro::Task<> RuleEditDialog::pickAction() {
  QPointer<RuleEditDialog> self(this);
  const std::function<QString(const RuleAction&)> textOf = [](const RuleAction& action) {
    return enumToWire(action);
  };
  DialogOptions options;
  options.blurBackground = false;
  // A rule whose type is not offered, such as RULE_SET, gives index -1 here; it keeps that type
  // unless another one is picked.
  auto* dialog = new OptionsDialog(
      &AppMessages::ruleName,
      [&] {
        QList<UiText> texts;
        for (RuleAction action : RuleEditForm::selectableRuleActions())
          texts.append(UiText([textOf, action] { return textOf(action); }));
        return texts;
      }(),
      int(RuleEditForm::selectableRuleActions().indexOf(form_.action)));
  QCoro::Task<std::optional<int>> choosing = overlays_.showDialog<int>(dialog, this, options);
  const std::optional<int> index = co_await std::move(choosing);
  const QList<RuleAction> actions = RuleEditForm::selectableRuleActions();
  // self is tested before anything else because the lines below touch members. A dismissed picker
  // gives no index and leaves the type as it was.
  if (!self || !index || *index < 0 || *index >= actions.size()) co_return;
  form_.action = actions.at(*index);
  showAction();
}

void RuleEditDialog::showAction() {
  actionButton_->setText(enumToWire(form_.action));
  options_->setVisible(form_.showsOptions());
}

// Replaces the entries but keeps what the user typed, even when that text is no longer among them.
void RuleEditDialog::showTargets(const QStringList& groupNames) {
  const QString text = target_->currentText();
  // Clearing an editable box also empties its text. Without the blocker currentTextChanged would
  // pass that on and overwrite form_.target.
  const QSignalBlocker blocker(target_);
  target_->clear();
  target_->addItems(RuleEditForm::targetEntries(groupNames));
  target_->setCurrentText(text);
}
