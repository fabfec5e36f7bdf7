#pragma once

#include "pages/account/login_button_face.h"

// The login button while a sign-in runs: disabled, a spinner alone.
class LoginBusyButton : public LoginButtonFace {
  Q_OBJECT

 public:
  explicit LoginBusyButton(QWidget* parent = nullptr);
};
