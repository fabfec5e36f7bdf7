/*
 * Chooses a colour role by brightness and lets the look resolve it.
 */
#include "pages/account/auth_foreground.h"

QColor authForeground(const Look& look) {
  return look.color(look.isDark() ? &ColorScheme::onSurface : &ColorScheme::onPrimary);
}
