/*
 * Turns the face inherited from LoginButtonFace into a pressable button by adding a label and an
 * arrow to its row and routing clicks to the given action.
 */
#include "pages/account/login_submit_button.h"

#include <QHBoxLayout>
#include <QLabel>

#include "controls/look_bindings.h"
#include "pages/account/account_icons.h"
#include "pages/account/face_label.h"

LoginSubmitButton::LoginSubmitButton(std::function<void()> onPressed, UiText label, QWidget* parent)
    : LoginButtonFace(parent) {
  setObjectName(QStringLiteral("loginSubmitButton"));
  bindText(*this, label);
  setEnabled(bool(onPressed));
  row()->addWidget(faceLabel(label, 18, QFont::Bold, 1.0, this));
  auto* arrow = new QLabel(this);
  bindIcon(*arrow, account_icons::arrowForward, &ColorScheme::onPrimary, 20);
  row()->addWidget(arrow);
  row()->addStretch();
  // An empty function is not connected, since calling it would throw. The enabled state is set
  // earlier because onPressed may no longer hold its action after this move.
  if (onPressed) connect(this, &QAbstractButton::clicked, this, std::move(onPressed));
}
