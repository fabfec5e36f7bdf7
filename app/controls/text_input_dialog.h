#pragma once

#include <QString>
#include <optional>

#include "controls/dialog_frame.h"
#include "controls/text_input_form.h"
#include "controls/validator.h"

class FormField;

// Asks for one text: "Submit" closes with it once it passes the check; "Reset", offered when the
// opening text differs from the reset value, closes with the reset value. Result: QString.
class TextInputDialog : public DialogFrame {
  Q_OBJECT

 public:
  struct Settings {
    UiText title;
    QString value;
    std::optional<QString> suffix;
    std::optional<QString> resetValue;
    QString label;
    QString hint;
    Validator validator;
  };

  explicit TextInputDialog(const Settings& settings) : TextInputDialog(settings, false) {}

  // The URL dialog of the resources page: no check, an empty text is never submitted. A long
  // address wraps over up to five lines; Return submits, as an address holds no line break.
  static TextInputDialog* geoUrl(UiText title, const QString& value,
                                 const std::optional<QString>& resetValue);

 private:
  TextInputDialog(const Settings& settings, bool urlField);
  void submit();

  TextInputForm form_;
  FormField* field_;
};
