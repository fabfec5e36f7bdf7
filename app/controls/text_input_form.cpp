/*
 * Holds the edited text and decides when its error may be seen and whether it can be submitted,
 * with no widget involved.
 */
#include "controls/text_input_form.h"

TextInputForm::TextInputForm(Settings settings)
    : settings_(std::move(settings)),
      text_(settings_.value),
      showsReset_(settings_.resetValue && *settings_.resetValue != settings_.value) {}

void TextInputForm::edit(const QString& text) {
  text_ = text;
  // Errors stay unseen until the first edit or submit, so an opening text that fails the check is
  // not flagged at once.
  validating_ = true;
}

std::optional<QString> TextInputForm::error() const { return validating_ ? check() : std::nullopt; }

std::optional<QString> TextInputForm::submit() {
  validating_ = true;
  if (check()) return std::nullopt;
  if (settings_.emptySubmitIgnored && text_.isEmpty()) return std::nullopt;
  return text_;
}

std::optional<QString> TextInputForm::check() const {
  // Without a validator there is no error for any text.
  return settings_.validator ? settings_.validator(text_) : std::nullopt;
}
