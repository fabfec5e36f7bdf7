#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

// The shell's feedback, which the window layer implements and hands down at start.
class AppShell {
 public:
  virtual ~AppShell() = default;

  // A dialog with the content and "Cancel"/"Confirm": false or true, none when dismissed. The
  // title defaults to the "tip" message.
  virtual QCoro::Task<std::optional<bool>> showTipDialog(QString content,
                                                         std::optional<QString> title = {}) = 0;
  // A passing message in the app's message bar; an empty text shows nothing.
  virtual void showAppMessage(QString text) = 0;
};
