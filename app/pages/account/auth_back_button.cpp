/*
 * Sets up a tool button whose arrow is drawn in the authForeground() colour; the icon is made
 * inside the look callback because its colour depends on the theme.
 */
#include "pages/account/auth_back_button.h"

#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/material_icon.h"
#include "pages/account/auth_foreground.h"

AuthBackButton::AuthBackButton(QWidget* parent) : QToolButton(parent) {
  setObjectName(QStringLiteral("backButton"));
  followLook(*this, [this](const Look& look) {
    setIcon(MaterialIcon::icon(MaterialIcon::arrowBack, authForeground(look)));
  });
  setIconSize({24, 24});
  bindAccessibleName(*this, &AppMessages::back);
}
