#pragma once

#include <functional>

#include "controls/ui_text.h"
#include "pages/account/login_button_face.h"

// The login button ready to sign in: its label and a trailing arrow; enabled exactly when it has
// a press action.
class LoginSubmitButton : public LoginButtonFace {
  Q_OBJECT

 public:
  LoginSubmitButton(std::function<void()> onPressed, UiText label, QWidget* parent = nullptr);
};
