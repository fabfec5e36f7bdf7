/*
 * Shows one or two inputs and leaves all checking to the form. Each edit is stored in the form
 * first, then the errors of both inputs are refreshed from it. The confirm button and the value
 * input's submit signal both lead to the same confirm step, which closes the dialog only when the
 * form yields an entry.
 */
#include "controls/key_value_dialog.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "controls/form_field.h"
#include "controls/overlay_route.h"

namespace {

constexpr int fieldLines = 3;
constexpr int fieldGap = 16;

}  // namespace

// The form gets copies of the fields, because their labels and starting values are still read here
// to build the inputs.
KeyValueDialog::KeyValueDialog(UiText title, std::optional<Field> keyField, Field valueField)
    : DialogFrame(std::move(title)), form_(keyField, valueField) {
  auto* content = new QWidget(this);
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(fieldGap);
  if (keyField) {
    keyInput_ = new FormField(FormField::Settings{keyField->label, {}, {}, fieldLines, false},
                              keyField->value, content);
    keyInput_->setObjectName(QStringLiteral("keyField"));
    layout->addWidget(keyInput_);
    connect(keyInput_, &FormField::edited, this, [this](const QString& text) {
      form_.editKey(text);
      showErrors();
    });
  }
  valueInput_ = new FormField(FormField::Settings{valueField.label, {}, {}, fieldLines, true},
                              valueField.value, content);
  valueInput_->setObjectName(QStringLiteral("valueField"));
  layout->addWidget(valueInput_);
  connect(valueInput_, &FormField::edited, this, [this](const QString& text) {
    form_.editValue(text);
    showErrors();
  });
  connect(valueInput_, &FormField::submitted, this, &KeyValueDialog::confirm);
  setContent(content);
  connect(addAction(&AppMessages::confirm), &QPushButton::clicked, this, &KeyValueDialog::confirm);
}

void KeyValueDialog::confirm() {
  const std::optional<std::pair<QString, QString>> entry = form_.submit();
  // Submitting switches the checks on, so errors must be refreshed afterwards to appear on inputs
  // that were never edited.
  showErrors();
  if (!entry) return;
  // This asks whether a key field exists, not whether it has text, so the result type is fixed for
  // each dialog.
  if (form_.hasKey())
    OverlayRoute::close(this, QVariant::fromValue(*entry));
  else
    OverlayRoute::close(this, entry->second);
}

void KeyValueDialog::showErrors() {
  if (keyInput_) keyInput_->showError(form_.keyError());
  valueInput_->showError(form_.valueError());
}
