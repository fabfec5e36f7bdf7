#pragma once

#include <QString>
#include <optional>
#include <utility>

#include "controls/dialog_frame.h"
#include "controls/key_value_form.h"

class FormField;

// Asks for a value, or a key and a value. "Confirm" closes once both pass their checks, with the
// value (QString) or, with a key field, the pair (std::pair<QString, QString>).
class KeyValueDialog : public DialogFrame {
  Q_OBJECT

 public:
  KeyValueDialog(UiText title, std::optional<Field> keyField, Field valueField);

 private:
  void confirm();
  void showErrors();

  KeyValueForm form_;
  FormField* keyInput_ = nullptr;
  FormField* valueInput_;
};
