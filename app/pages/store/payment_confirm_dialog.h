#pragma once

#include "controls/dialog_surface.h"

// What the user answers on leaving the payment web page unpaid.
enum class LeaveAction { paid, leave, cancel };

// Asks whether the payment was completed; closes with a LeaveAction as int.
class PaymentConfirmDialog : public DialogSurface {
  Q_OBJECT

 public:
  explicit PaymentConfirmDialog(QWidget* parent = nullptr);
};
