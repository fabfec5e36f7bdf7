#pragma once

#include <functional>

#include "pages/account/login_button_face.h"

// The login button ready to sign in: its label and a trailing arrow; enabled exactly when it has
// a press action.
class LoginSubmitButton : public LoginButtonFace {
  Q_OBJECT

 public:
  LoginSubmitButton(std::function<void()> onPressed, const QString& label,
                    QWidget* parent = nullptr);
};
