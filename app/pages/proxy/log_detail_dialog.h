#pragma once

#include "base/log.h"
#include "controls/dialog_frame.h"

// One log entry whole: the level badge, the time and the masked payload, with "Confirm".
class LogDetailDialog : public DialogFrame {
  Q_OBJECT

 public:
  explicit LogDetailDialog(const Log& log, QWidget* parent = nullptr);
};
