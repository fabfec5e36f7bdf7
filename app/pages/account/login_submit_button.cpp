#include "pages/account/login_submit_button.h"

#include <QHBoxLayout>
#include <QLabel>

#include "controls/material_icon.h"
#include "controls/theme.h"
#include "pages/account/account_icons.h"
#include "pages/account/face_label.h"

LoginSubmitButton::LoginSubmitButton(std::function<void()> onPressed, const QString& label,
                                     QWidget* parent)
    : LoginButtonFace(parent) {
  setObjectName(QStringLiteral("loginSubmitButton"));
  setText(label);
  setEnabled(bool(onPressed));
  row()->addWidget(faceLabel(label, 18, QFont::Bold, 1.0, this));
  auto* arrow = new QLabel(this);
  const QColor color = QColor::fromRgba(themeSchemeOf(*this).onPrimary);
  arrow->setPixmap(MaterialIcon::icon(account_icons::arrowForward, color, 20).pixmap(20, 20));
  row()->addWidget(arrow);
  row()->addStretch();
  if (onPressed) connect(this, &QAbstractButton::clicked, this, std::move(onPressed));
}
