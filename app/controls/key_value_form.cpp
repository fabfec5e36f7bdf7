/*
 * Keeps the current texts and derives the errors from them on request, so no stored message can go
 * stale. The first edit or submit turns error display on for both fields, and nothing turns it off
 * again.
 */
#include "controls/key_value_form.h"

#include "l10n/message_catalogue.h"

namespace {

std::optional<QString> checkField(const Field& field, const QString& text, const QString& name) {
  // The validator's message wins over the general one, and an empty text it accepts is still
  // refused below.
  if (field.validator) {
    if (std::optional<QString> message = field.validator(text)) return message;
  }
  if (text.isEmpty()) return appMessages().emptyTip(name);
  return std::nullopt;
}

}  // namespace

// The texts are read from the members, since the parameters have been moved from by then.
KeyValueForm::KeyValueForm(std::optional<Field> keyField, Field valueField)
    : keyField_(std::move(keyField)),
      valueField_(std::move(valueField)),
      key_(keyField_ ? keyField_->value : QString()),
      value_(valueField_.value) {}

void KeyValueForm::editKey(const QString& text) {
  key_ = text;
  validating_ = true;
}

void KeyValueForm::editValue(const QString& text) {
  value_ = text;
  validating_ = true;
}

std::optional<QString> KeyValueForm::keyError() const {
  return validating_ ? checkKey() : std::nullopt;
}

std::optional<QString> KeyValueForm::valueError() const {
  return validating_ ? checkValue() : std::nullopt;
}

std::optional<std::pair<QString, QString>> KeyValueForm::submit() {
  validating_ = true;
  // Without a key field the key check finds no error, so the value alone decides.
  if (checkKey() || checkValue()) return std::nullopt;
  return std::make_pair(key_, value_);
}

std::optional<QString> KeyValueForm::checkKey() const {
  if (!keyField_) return std::nullopt;
  return checkField(*keyField_, key_, appMessages().key());
}

std::optional<QString> KeyValueForm::checkValue() const {
  return checkField(valueField_, value_, appMessages().value());
}
