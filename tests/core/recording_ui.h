#pragma once

#include <QStringList>

#include "core/core_user_interface.h"

// Records the messages shown to the user.
class RecordingUi : public CoreUserInterface {
 public:
  void showMessage(const QString& text) override { messages.append(text); }
  bool isInForeground() const override { return foreground; }

  QStringList messages;
  bool foreground = true;
};
