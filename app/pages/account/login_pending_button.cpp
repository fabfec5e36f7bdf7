/*
 * Assembles a button that cannot be pressed, with a spinner and a label side by side in the row
 * its base class provides.
 */
#include "pages/account/login_pending_button.h"

#include <QHBoxLayout>
#include <QLabel>

#include "controls/circular_progress.h"
#include "controls/look_bindings.h"
#include "pages/account/face_label.h"

LoginPendingButton::LoginPendingButton(QWidget* parent) : LoginButtonFace(parent) {
  setObjectName(QStringLiteral("loginPendingButton"));
  setEnabled(false);
  // Sets the message on the button itself; the label added below carries it separately.
  bindText(*this, &AppMessages::loadingConfig);
  auto* ring = new CircularProgress(16, 2.0, this);
  ring->setColorRole(&ColorScheme::onPrimary);
  row()->addWidget(ring);
  row()->addWidget(faceLabel(&AppMessages::loadingConfig, 14, QFont::Medium, 0, this));
  row()->addStretch();
}
