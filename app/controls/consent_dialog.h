#pragma once

#include "controls/dialog_frame.h"

// Asks the user to allow one thing: the question as title, what it is about, and the address or
// site it concerns shown whole on lines of its own; the refusing action first, then the
// agreeing one. Closes with true for the agreeing action, false for the refusing one; none when
// dismissed, which counts as a refusal.
class ConsentDialog : public DialogFrame {
  Q_OBJECT

 public:
  ConsentDialog(UiText question, UiText explanation, QString subject, UiText refuse, UiText agree);
};
