#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

// What a chat page shows instead of or over its web view: a progress indicator (with an
// optional text) on white, or an error with its message and an optional retry button.
class ChatStatusView : public QWidget {
 public:
  explicit ChatStatusView(QWidget* parent = nullptr);

  void showProgress(const QString& text = {});
  // No button when `buttonText` is empty.
  void showError(const QString& message, const QString& buttonText, std::function<void()> onButton,
                 bool refreshIcon = false);

 private:
  QLabel* icon_;
  QProgressBar* progress_;
  QLabel* text_;
  QPushButton* button_;
  std::function<void()> onButton_;
};
