#pragma once

#include <QString>
#include <optional>

#include "controls/validator.h"

// The logic of a one-text dialog: validation from the first edit on, whether "Reset" is
// offered (decided once, from the opening text), and what a submit closes with.
class TextInputForm {
 public:
  struct Settings {
    QString value;
    std::optional<QString> resetValue;
    Validator validator;
    // An empty text keeps the dialog open instead of being submitted.
    bool emptySubmitIgnored = false;
  };

  explicit TextInputForm(Settings settings);

  bool showsReset() const { return showsReset_; }
  const std::optional<QString>& resetValue() const { return settings_.resetValue; }
  const QString& text() const { return text_; }

  void edit(const QString& text);
  // The message under the field: shown once the user edited or submitted.
  std::optional<QString> error() const;
  // The text to close with, or none when the dialog stays open.
  std::optional<QString> submit();

 private:
  std::optional<QString> check() const;

  Settings settings_;
  QString text_;
  bool showsReset_;
  bool validating_ = false;
};
