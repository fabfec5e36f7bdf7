#pragma once

#include <QString>
#include <optional>
#include <utility>

#include "controls/field.h"

// The logic of the key/value dialog: a value, or a key and a value, each checked by its own
// validator first and refused when empty; checks show from the first edit on.
class KeyValueForm {
 public:
  KeyValueForm(std::optional<Field> keyField, Field valueField);

  bool hasKey() const { return keyField_.has_value(); }
  const QString& key() const { return key_; }
  const QString& value() const { return value_; }

  void editKey(const QString& text);
  void editValue(const QString& text);
  std::optional<QString> keyError() const;
  std::optional<QString> valueError() const;

  // The key (empty without a key field) and value to close with, or none to stay open.
  std::optional<std::pair<QString, QString>> submit();

 private:
  std::optional<QString> checkKey() const;
  std::optional<QString> checkValue() const;

  std::optional<Field> keyField_;
  Field valueField_;
  QString key_;
  QString value_;
  bool validating_ = false;
};
