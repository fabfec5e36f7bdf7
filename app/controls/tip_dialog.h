#pragma once

#include <QString>
#include <optional>

#include "controls/dialog_frame.h"

// A message with "Cancel" (false) and "Confirm" (true), or only "Confirm" for a message that asks
// nothing, or "Cancel" and a filled "Confirm" or "Delete" (true) where the dialog asks for one
// step; none when dismissed. The title is the "tip" message unless given.
class TipDialog : public DialogFrame {
  Q_OBJECT

 public:
  enum class Answers { cancelOrConfirm, confirmOnly, cancelOrFilledConfirm, cancelOrDelete };

  explicit TipDialog(UiText message, UiText title = &AppMessages::tip,
                     Answers answers = Answers::cancelOrConfirm);
};
