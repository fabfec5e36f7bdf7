#include "pages/account/login_busy_button.h"

#include <QHBoxLayout>

#include "pages/account/progress_ring.h"

LoginBusyButton::LoginBusyButton(QWidget* parent) : LoginButtonFace(parent) {
  setObjectName(QStringLiteral("loginBusyButton"));
  setEnabled(false);
  row()->addWidget(new ProgressRing(24, 2.5, this));
  row()->addStretch();
}
