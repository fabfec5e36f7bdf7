#pragma once

#include "controls/dialog_surface.h"

// A question in warning colours: the title, a notice and two answers, confirm (true) and
// refuse (false). Side by side the refusal comes first; stacked the confirmation does.
class WarningConfirmDialog : public DialogSurface {
  Q_OBJECT

 public:
  struct Texts {
    QString title;
    QString message;
    QString confirm;
    QString refuse;
  };
  enum class Buttons { sideBySide, stacked };

  WarningConfirmDialog(const Texts& texts, Buttons buttons, QSize maximum,
                       QWidget* parent = nullptr);

  // The order payment page's two questions.
  static WarningConfirmDialog* cancelOrder();
  static WarningConfirmDialog* changePlan(const QString& description);
};
