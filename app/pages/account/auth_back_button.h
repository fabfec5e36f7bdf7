#pragma once

#include <QToolButton>

// The back button in the top-left corner of the registration and reset screens.
class AuthBackButton : public QToolButton {
  Q_OBJECT

 public:
  explicit AuthBackButton(QWidget* parent = nullptr);
};
