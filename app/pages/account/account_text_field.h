#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "controls/ui_text.h"

class QHBoxLayout;
class QLabel;
class QLineEdit;

// A field of the sign-in and password forms: its caption above, the edit with an optional
// leading icon and the check's message below.
class AccountTextField : public QWidget {
  Q_OBJECT

 public:
  AccountTextField(UiText caption, UiText hint, QWidget* parent = nullptr);

  QLineEdit* edit() const { return edit_; }
  void setCaption(UiText caption);
  void setHint(UiText hint);
  void setLeadingIcon(char32_t icon);
  // A widget at the end of the edit's row (a suffix picker, a send button).
  void addTrailing(QWidget* widget);
  // A field whose text shows as dots until its eye button is pressed.
  void makeSecret();
  void showError(const std::optional<QString>& message);
  QString errorText() const;

 signals:
  void obscureToggled();

 private:
  UiText captionText_;
  UiText hint_;
  QLabel* caption_;
  QLineEdit* edit_;
  QHBoxLayout* row_;
  QLabel* error_;
};
