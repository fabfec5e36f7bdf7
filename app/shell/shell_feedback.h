#pragma once

#include <QPointer>

#include "core/app_shell.h"
#include "core/core_user_interface.h"

class OverlayHost;
class QWidget;

// The window's answers to the core and the controller: tip dialogs and app messages through the
// window's overlay host. Until the root is attached, messages are dropped and dialogs answer
// none.
class ShellFeedback : public AppShell, public CoreUserInterface {
 public:
  explicit ShellFeedback(QWidget& view);

  void attach(OverlayHost& overlay);

  QCoro::Task<std::optional<bool>> showTipDialog(QString content,
                                                 std::optional<QString> title = {}) override;
  void showAppMessage(QString text) override;
  void showMessage(const QString& text) override;
  // A message that stays until it is dismissed; its id, empty before the root is attached.
  QString showUntilDismissed(const QString& text);
  void dismissMessage(const QString& id);
  bool isInForeground() const override;

 private:
  QWidget& view_;
  OverlayHost* overlay_ = nullptr;
};
