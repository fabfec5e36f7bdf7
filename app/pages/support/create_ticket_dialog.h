#pragma once

#include <QVariantMap>

#include "controls/dialog_frame.h"

class FormField;
class QComboBox;

// The create-ticket form; closes with {"subject", "level", "message"} once both texts pass
// their checks.
class CreateTicketDialog : public DialogFrame {
  Q_OBJECT

 public:
  explicit CreateTicketDialog(QWidget* parent = nullptr);

 private:
  void submit();

  FormField* title_;
  QComboBox* level_;
  FormField* content_;
};
