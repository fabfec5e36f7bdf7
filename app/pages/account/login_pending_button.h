#pragma once

#include "pages/account/login_button_face.h"

// The login button while the configuration loads: disabled, a small spinner and
// "Loading config...".
class LoginPendingButton : public LoginButtonFace {
  Q_OBJECT

 public:
  explicit LoginPendingButton(QWidget* parent = nullptr);
};
