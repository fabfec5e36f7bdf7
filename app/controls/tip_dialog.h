#pragma once

#include <QString>
#include <optional>

#include "controls/dialog_frame.h"

// A message with "Cancel" (false) and "Confirm" (true); none when dismissed. The title is the
// "tip" message unless given.
class TipDialog : public DialogFrame {
  Q_OBJECT

 public:
  explicit TipDialog(UiText message, UiText title = &AppMessages::tip);
};
