#pragma once

#include <QLineEdit>
#include <optional>

class QAction;
class QLabel;

// The password field of the sign-in forms: hidden until its eye button shows it, checked by
// passwordError; Enter moves on to the next field.
class PasswordInput : public QWidget {
  Q_OBJECT

 public:
  explicit PasswordInput(bool compact, QWidget* parent = nullptr);

  QLineEdit* edit() const { return edit_; }
  bool isObscured() const { return edit_->echoMode() == QLineEdit::Password; }
  void toggleObscured();
  // Checks the text and shows the message under the field; true when it is valid.
  bool validate();

 private:
  void setObscured(bool obscured);
  void showError(const std::optional<QString>& message);

  QLineEdit* edit_;
  QAction* toggle_;
  QLabel* error_;
};
