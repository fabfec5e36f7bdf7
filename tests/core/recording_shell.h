#pragma once

#include <QStringList>

#include "core/app_shell.h"

// Records the app messages and the tip dialogs shown; every dialog is confirmed.
class RecordingShell : public AppShell {
 public:
  QCoro::Task<std::optional<bool>> showTipDialog(QString content, std::optional<QString>) override {
    dialogs.append(content);
    co_return true;
  }
  void showAppMessage(QString text) override { messages.append(text); }

  QStringList dialogs;
  QStringList messages;
};
