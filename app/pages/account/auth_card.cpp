/*
 * Paints a rounded card and its shadow by hand, with colours read from the theme at each paint.
 */
#include "pages/account/auth_card.h"

#include <QPainter>

#include "controls/theme.h"

AuthCard::AuthCard(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("authCard"));
  setContentsMargins(24, 24, 24, 24);
}

// The shadow goes first and the surface covers all but its lowest 4 pixels: at height 200 the
// surface ends at 196, the shadow at 200.
void AuthCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const ColorScheme scheme = themeSchemeOf(*this);
  QColor shadow = QColor::fromRgba(scheme.shadow);
  shadow.setAlpha(36);
  painter.setPen(Qt::NoPen);
  painter.setBrush(shadow);
  painter.drawRoundedRect(QRectF(rect()).adjusted(2, 4, -2, 0), 20, 20);
  painter.setBrush(QColor::fromRgba(scheme.surface));
  painter.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, -4), 20, 20);
}
