/*
 * Joins a form object, which holds the text and its check, to the field that displays it. Edits go
 * into the form and its error comes back to the field. The submit button and the field's own
 * submitted signal both end in submit(), and a closing dialog hands its string to OverlayRoute.
 */
#include "controls/text_input_dialog.h"

#include <QPushButton>

#include "controls/form_field.h"
#include "controls/overlay_route.h"

namespace {

constexpr int fieldLines = 5;
constexpr int resetGap = 4;

}  // namespace

TextInputDialog::TextInputDialog(const Settings& settings, bool urlField)
    : DialogFrame(settings.title),
      form_(TextInputForm::Settings{settings.value, settings.resetValue, settings.validator,
                                    urlField}),
      field_(new FormField(
          FormField::Settings{settings.label, settings.hint, settings.suffix, fieldLines, true},
          settings.value, this)) {
  setContent(field_);
  // The form offers a reset only when a reset value exists, which the dereference below relies on.
  // The button is decided once, from the opening text; later edits neither add nor remove it.
  if (form_.showsReset()) {
    QPushButton* reset = addAction(&AppMessages::reset);
    addActionGap(resetGap);
    connect(reset, &QPushButton::clicked, this,
            [this] { OverlayRoute::close(this, *form_.resetValue()); });
  }
  QPushButton* submitButton = addAction(&AppMessages::submit);
  connect(submitButton, &QPushButton::clicked, this, &TextInputDialog::submit);
  connect(field_, &FormField::submitted, this, &TextInputDialog::submit);
  connect(field_, &FormField::edited, this, [this](const QString& text) {
    // The form has to take the text before it is asked for its error, or the field would show the
    // verdict on the previous text.
    form_.edit(text);
    field_->showError(form_.error());
  });
}

TextInputDialog* TextInputDialog::geoUrl(UiText title, const QString& value,
                                         const std::optional<QString>& resetValue) {
  Settings settings;
  settings.title = std::move(title);
  settings.value = value;
  settings.resetValue = resetValue;
  return new TextInputDialog(settings, true);
}

void TextInputDialog::submit() {
  const std::optional<QString> text = form_.submit();
  field_->showError(form_.error());
  // No text means the dialog stays open. An empty text that the form ignores also ends here,
  // without an error if the check lets it pass.
  if (text) OverlayRoute::close(this, *text);
}
