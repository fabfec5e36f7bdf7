/*
 * Passes messages and dialogs on to the overlay host that attach supplies, and answers with an
 * empty result while there is none.
 */
#include "shell/shell_feedback.h"

#include <QGuiApplication>
#include <QWidget>

#include "controls/overlay_host.h"
#include "controls/tip_dialog.h"

ShellFeedback::ShellFeedback(QWidget& view) : view_(view) {}

// Only the address is kept, so the overlay must stay alive as long as calls can arrive here.
void ShellFeedback::attach(OverlayHost& overlay) { overlay_ = &overlay; }

QCoro::Task<std::optional<bool>> ShellFeedback::showTipDialog(QString content,
                                                              std::optional<QString> title) {
  // None rather than false: the question was never put to the user.
  if (!overlay_) co_return std::nullopt;
  auto* dialog = new TipDialog(UiText::fixed(content),
                               title ? UiText::fixed(*title) : UiText(&AppMessages::tip));
  co_return co_await overlay_->showDialog<bool>(dialog, &view_);
}

void ShellFeedback::showAppMessage(QString text) { showMessage(text); }

void ShellFeedback::showMessage(const QString& text) {
  if (text.isEmpty() || !overlay_) return;
  overlay_->showMessage(text, nullptr);
}

QString ShellFeedback::showUntilDismissed(const QString& text) {
  // The empty id is what SaveFailureNotice::report takes as not shown.
  if (text.isEmpty() || !overlay_) return QString();
  return overlay_->showMessageUntilDismissed(text);
}

void ShellFeedback::dismissMessage(const QString& id) {
  if (overlay_) overlay_->dismissMessage(id);
}

// Only the active state counts; an inactive, hidden or suspended app is not in the foreground.
bool ShellFeedback::isInForeground() const {
  return QGuiApplication::applicationState() == Qt::ApplicationActive;
}
