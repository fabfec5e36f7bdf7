/*
 * Centres a spinner in the button's row, between the base's leading stretch and its own trailing
 * one, and takes no clicks.
 */
#include "pages/account/login_busy_button.h"

#include <QHBoxLayout>

#include "controls/circular_progress.h"

LoginBusyButton::LoginBusyButton(QWidget* parent) : LoginButtonFace(parent) {
  setObjectName(QStringLiteral("loginBusyButton"));
  setEnabled(false);
  auto* ring = new CircularProgress(24, 2.5, this);
  ring->setColorRole(&ColorScheme::onPrimary);
  row()->addWidget(ring);
  row()->addStretch();
}
